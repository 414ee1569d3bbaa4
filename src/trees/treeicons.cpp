/*
 * Turns the image indexes of the two trees into icons. folderPicture and filePicture give an index
 * up to three theme icon names and a standard-pixmap fallback. makeIcon tries those names in order
 * against the icon theme and otherwise asks the application style. treeIcon caches the result per
 * list and index, so each icon is normally made once. fileImageIndex maps a file extension to a
 * file-tree index by binary search in a sorted table, and the first icon made also sets up the
 * theme search paths when no real theme is active.
 */
#include "treeicons.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QStyle>
#include <QTreeWidgetItem>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace {

struct Picture
{
    std::array<const char *, 3> themeNames; // first one the theme has wins; unused ones null
    QStyle::StandardPixmap fallback;
};

Picture folderPicture(int index)
{
    switch (index) {
    case FolderImg::DriveC: return {{"drive-harddisk-root", "drive-harddisk"}, QStyle::SP_DriveHDIcon};
    case FolderImg::Drive: return {{"drive-harddisk"}, QStyle::SP_DriveHDIcon};
    case FolderImg::Pictures: return {{"folder-pictures", "folder-images", "folder"}, QStyle::SP_DirIcon};
    case FolderImg::Documents: return {{"folder-documents", "folder"}, QStyle::SP_DirIcon};
    case FolderImg::Music: return {{"folder-music", "folder-sound", "folder"}, QStyle::SP_DirIcon};
    case FolderImg::Videos: return {{"folder-videos", "folder-video", "folder"}, QStyle::SP_DirIcon};
    case FolderImg::Desktop: return {{"user-desktop", "folder"}, QStyle::SP_DesktopIcon};
    case FolderImg::Favorites: return {{"folder-favorites", "folder-bookmark", "folder"}, QStyle::SP_DirIcon};
    case FolderImg::User: return {{"user-home", "folder-home"}, QStyle::SP_DirHomeIcon};
    case FolderImg::CdRom: return {{"drive-optical", "media-optical"}, QStyle::SP_DriveCDIcon};
    case FolderImg::NetworkDrive:
        return {{"folder-network", "network-server", "folder-remote"}, QStyle::SP_DriveNetIcon};
    default: return {{"folder"}, QStyle::SP_DirIcon};
    }
}

Picture filePicture(int index)
{
    switch (index) {
    case FileImg::Folder: return {{"folder"}, QStyle::SP_DirIcon};
    case 3: return {{"image-x-generic"}, QStyle::SP_FileIcon};
    case 4: return {{"audio-mpeg", "audio-x-generic"}, QStyle::SP_MediaVolume};
    case 5: return {{"video-mp4", "video-x-generic"}, QStyle::SP_MediaPlay};
    case 6: return {{"text-plain", "text-x-generic"}, QStyle::SP_FileIcon};
    case 7: return {{"application-x-ms-dos-executable", "application-x-executable"}, QStyle::SP_ComputerIcon};
    case 8: return {{"video-x-generic"}, QStyle::SP_MediaPlay};
    case 9: return {{"video-x-msvideo", "video-x-generic"}, QStyle::SP_MediaPlay};
    case 10: return {{"audio-mp4", "audio-x-generic"}, QStyle::SP_MediaVolume};
    case 11: return {{"application-x-ms-shortcut", "emblem-symbolic-link"}, QStyle::SP_FileLinkIcon};
    case 12: return {{"video-mpeg", "video-x-generic"}, QStyle::SP_MediaPlay};
    case 13: return {{"audio-x-wav", "audio-x-generic"}, QStyle::SP_MediaVolume};
    case 14: return {{"text-x-script", "text-x-generic"}, QStyle::SP_FileIcon};
    case FileImg::Highlighted: return {{"emblem-important", "dialog-warning"}, QStyle::SP_MessageBoxWarning};
    case 18: return {{"text-x-pascal", "text-x-generic"}, QStyle::SP_FileIcon};
    case 20: return {{"application-rtf", "text-rtf", "text-x-generic"}, QStyle::SP_FileIcon};
    case 21: return {{"text-x-script", "application-x-shellscript"}, QStyle::SP_FileIcon};
    case 22: return {{"application-javascript", "text-javascript", "text-x-script"}, QStyle::SP_FileIcon};
    case 23: return {{"text-html"}, QStyle::SP_FileIcon};
    case 24: return {{"text-css", "text-x-generic"}, QStyle::SP_FileIcon};
    case 25: return {{"application-x-shellscript", "text-x-script"}, QStyle::SP_FileIcon};
    case 26: return {{"application-x-executable-script", "text-x-script"}, QStyle::SP_FileIcon};
    default: return {{"unknown", "text-x-generic"}, QStyle::SP_FileIcon};
    }
}

QIcon makeIcon(const Picture &p)
{
    // Without a desktop session Qt knows no icon theme and may not even look in the
    // system's icon folders. Then the system folders are added and the file managers'
    // own theme is used when it is installed; a theme chosen elsewhere is left alone.
    static const bool themeChecked = [] {
        // A theme other than hicolor counts as already chosen, so paths and name are left
        // untouched; hicolor is treated like no theme at all.
        if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QLatin1String("hicolor"))
            return true;
        QStringList paths = QIcon::themeSearchPaths();
        QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
        // Under the XDG base directory rules, an unset variable means these two folders.
        if (dataDirs.isEmpty())
            dataDirs = QStringLiteral("/usr/local/share:/usr/share");
        QString breeze;
        for (const QString &dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QString icons = dir + QStringLiteral("/icons");
            if (!QFileInfo::exists(icons))
                continue;
            if (!paths.contains(icons))
                paths << icons;
            // Only the first data folder that holds this theme is kept, because later folders are
            // tested only while the name is still empty.
            if (breeze.isEmpty() && QFileInfo::exists(icons + QStringLiteral("/breeze/index.theme")))
                breeze = icons;
        }
        QIcon::setThemeSearchPaths(paths);
        if (!breeze.isEmpty())
            QIcon::setThemeName(QStringLiteral("breeze"));
        return true;
    }();
    // The static exists only to run the setup once, on the first call, before any theme lookup.
    Q_UNUSED(themeChecked);
    for (const char *name : p.themeNames) {
        // Names are filled from the front, so the first null slot ends the list.
        if (!name)
            break;
        const QString n = QString::fromLatin1(name);
        if (QIcon::hasThemeIcon(n))
            return QIcon::fromTheme(n);
    }
    // Without a QApplication there is no style and the result is a null icon; treeIcon counts a
    // null cache entry as not made, so it tries again at the next call.
    if (qApp && QApplication::style())
        return QApplication::style()->standardIcon(p.fallback);
    return {};
}

// Size of each icon cache; treeIcon draws an index outside 0..31 as index 0.
constexpr int kMaxIndex = 32;

} // namespace

int fileImageIndex(QStringView extension)
{
    struct Row
    {
        const char *ext;
        int image;
    };
    // Sorted by extension for the binary search below.
    static constexpr Row table[] = {
        {".asa", 23},  {".asp", 23}, {".avi", 9},  {".bat", 25}, {".bmp", 3},  {".css", 24}, {".exe", 7},  {".gif", 3},
        {".html", 23}, {".ico", 3},  {".inc", 23}, {".iss", 14}, {".jpg", 3},  {".js", 22},  {".lnk", 11}, {".m4a", 10},
        {".m4v", 8},   {".mp3", 4},  {".mp4", 5},  {".mpg", 12}, {".pas", 18}, {".png", 3},  {".ps1", 26}, {".rtf", 20},
        {".txt", 6},   {".vbs", 21}, {".wav", 13}, {".wsf", 21}, {".xml", 6},  {".xsd", 6},
    };
    // Lower-cased into a small buffer: a file listing asks this once per file.
    char key[8];
    const qsizetype n = extension.size();
    // Extensions include the dot, so ".js" (3) up to ".html" (5) fit; key then holds at most five
    // characters plus the terminator.
    if (n < 2 || n > 5)
        return FileImg::Other;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = extension.at(i).unicode();
        // A non-ASCII character cannot match any row, so the search ends early.
        if (c >= 128)
            return FileImg::Other;
        // ASCII upper case is lowered by adding 32, so ".JPG" becomes ".jpg"; other characters
        // pass unchanged.
        key[i] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    key[n] = 0;
    const Row *end = table + std::size(table);
    // lower_bound finds the first row not less than key by strcmp; for ".mp" it stops at ".mp3",
    // which the exact compare below rejects.
    const Row *found =
        std::lower_bound(table, end, key, [](const Row &r, const char *k) { return std::strcmp(r.ext, k) < 0; });
    return found != end && std::strcmp(found->ext, key) == 0 ? found->image : FileImg::Other;
}

QIcon treeIcon(TreeImages list, int index)
{
    static std::array<QIcon, kMaxIndex> folders, files;
    // Each list has its own cache because the same index means a different picture in each.
    auto &cache = list == TreeImages::Folders ? folders : files;
    if (index < 0 || index >= kMaxIndex)
        index = 0;
    QIcon &icon = cache[size_t(index)];
    // Made on the first request for an index.
    if (icon.isNull())
        icon = makeIcon(list == TreeImages::Folders ? folderPicture(index) : filePicture(index));
    return icon;
}

// A null node gives -1; a node without the role gives 0, which toInt returns for an invalid
// QVariant.
int nodeImage(const QTreeWidgetItem *node) { return node ? node->data(0, ImageIndexRole).toInt() : -1; }
