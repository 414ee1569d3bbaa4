/*
 * Maps folder and file picture indexes to icons, and file extensions to file picture indexes. Each
 * picture lists up to three theme icon names to try in order, with a Qt standard icon as the last
 * resort. makeIcon builds the icon, and treeIcon caches one icon per list and index. setNodeImage
 * stores the index on a tree item beside its icon, and nodeImage reads it back.
 */
#include "treeicons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTreeWidgetItem>

#include <array>
#include <initializer_list>

namespace {

struct Picture
{
    std::array<const char *, 3> themeNames; // first one the theme has wins; unused ones null
    // Used only when none of the theme names is found.
    QStyle::StandardPixmap fallback;
};

// Any index without a case falls back to a plain folder.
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
    default: return {{"folder"}, QStyle::SP_DirIcon};
    }
}

// The plain numbers are the ones fileImageIndex hands out. For example, ".mp3" gives 4, shown as
// audio-mpeg or else audio-x-generic.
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
    // Any index with no case of its own gets the unknown-file icon.
    default: return {{"unknown", "text-x-generic"}, QStyle::SP_FileIcon};
    }
}

QIcon makeIcon(const Picture &p)
{
    // Without a desktop session Qt may know no theme at all; the file managers' own theme
    // is the best guess, and the standard icons remain if it is missing too.
    static const bool themeChecked = [] {
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("breeze"));
        return true;
    }();
    Q_UNUSED(themeChecked);
    for (const char *name : p.themeNames) {
        // themeNames is filled from the front and the unused slots are null. {"folder"}, for
        // example, leaves two nulls, so the first null ends the list.
        if (!name)
            break;
        const QString n = QString::fromLatin1(name);
        // hasThemeIcon is asked first, so a missing name moves on to the next name instead of
        // returning an empty icon.
        if (QIcon::hasThemeIcon(n))
            return QIcon::fromTheme(n);
    }
    // Without a QApplication there is no style to ask, and an empty icon is returned.
    if (qApp && QApplication::style())
        return QApplication::style()->standardIcon(p.fallback);
    return {};
}

// The size of each icon cache. treeIcon shows any index outside 0 to 31 as index 0.
constexpr int kMaxIndex = 32;

} // namespace

QString fileExtension(const QString &name)
{
    // Returns the extension with its dot and its case kept: "a.b.TXT" gives ".TXT". A dot followed
    // later by a backslash belongs to a folder name, so "C:\x.y\z" gives an empty string.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.indexOf(QLatin1Char('\\'), dot) >= 0)
        return {};
    return name.mid(dot);
}

int fileImageIndex(const QString &extension)
{
    // Built once, on the first call. The keys are lowercase, so the lookup below lowers the
    // extension first.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> t;
        const auto put = [&t](std::initializer_list<const char *> exts, int index) {
            for (const char *e : exts)
                t.insert(QString::fromLatin1(e), index);
        };
        put({".rtf"}, 20);
        put({".vbs", ".wsf"}, 21);
        put({".js"}, 22);
        put({".html", ".asp", ".inc", ".asa"}, 23);
        put({".css"}, 24);
        put({".bat"}, 25);
        put({".ps1"}, 26);
        put({".txt", ".xml", ".xsd"}, 6);
        put({".jpg", ".png", ".bmp", ".ico", ".gif"}, 3);
        put({".mp3"}, 4);
        put({".m4a"}, 10);
        put({".mp4"}, 5);
        put({".m4v"}, 8);
        put({".avi"}, 9);
        put({".mpg"}, 12);
        put({".wav"}, 13);
        put({".exe"}, 7);
        put({".lnk"}, 11);
        put({".iss"}, 14);
        put({".pas"}, 18);
        return t;
    }();
    // Anything over five characters, dot included, can match no key and is refused before
    // lowering. ".jpeg" has five characters, so it is looked up, misses and gives Other.
    if (extension.isEmpty() || extension.size() > 5)
        return FileImg::Other;
    return table.value(extension.toLower(), FileImg::Other);
}

QIcon treeIcon(TreeImages list, int index)
{
    // One cache per list. A null icon marks an entry not built yet, so an icon that makeIcon
    // cannot make is built again on each call.
    static std::array<QIcon, kMaxIndex> folders, files;
    auto &cache = list == TreeImages::Folders ? folders : files;
    // -1 or 40, for example, is shown with the icon of index 0.
    if (index < 0 || index >= kMaxIndex)
        index = 0;
    QIcon &icon = cache[size_t(index)];
    if (icon.isNull())
        icon = makeIcon(list == TreeImages::Folders ? folderPicture(index) : filePicture(index));
    return icon;
}

void setNodeImage(QTreeWidgetItem *node, TreeImages list, int index)
{
    // The index is kept as given, so nodeImage returns the caller's number even when it was out of
    // range and the icon of index 0 is shown.
    node->setData(0, ImageIndexRole, index);
    node->setIcon(0, treeIcon(list, index));
}

int nodeImage(const QTreeWidgetItem *node)
{
    // A null node gives -1. A node that was never given an image gives 0, because an empty variant
    // converts to 0.
    return node ? node->data(0, ImageIndexRole).toInt() : -1;
}
