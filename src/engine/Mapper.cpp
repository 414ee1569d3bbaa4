#include "Mapper.h"

#include "engineerror.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"

using platform::SpecialFolder;

namespace {

// An empty table value and a path that does not exist on disk both count as not found. A folder
// that is found comes back as the table holds it.
QString knownFolder(SpecialFolder which, const char *failure)
{
    const QString path = platform::environment().specialFolders.value(which);
    if (path.isEmpty() || !platform::folderExists(path))
        throw EngineError(QString::fromUtf8(failure));
    return path;
}

// The fixed paths are written as Windows writes them ("C:\users\..."); a found folder is
// shown as the disk spells it, as the other folders are.
QString fixedOrDrive(const QString &path)
{
    // Unlike knownFolder, a missing folder is not an error: the answer falls back to the bare
    // drive "C:".
    if (!platform::folderExists(path))
        return QStringLiteral("C:");
    // The round trip through the host path gives the spelling the disk uses. An empty result keeps
    // the fixed spelling.
    const QString onDisk = platform::toWindows(platform::toHost(path));
    return onDisk.isEmpty() ? path : onDisk;
}

} // namespace

QString TMapper::GetMyDesktop() const
{
    return knownFolder(SpecialFolder::Desktop, "Kunne ikke finde skrivebordsmappen.");
}
QString TMapper::GetMyDocuments() const
{
    return knownFolder(SpecialFolder::Documents, "Kunne ikke finde dokumentmappen.");
}
QString TMapper::GetMyFavorit() const
{
    return knownFolder(SpecialFolder::Favorites, "Kunne ikke finde favoritmappen.");
}
QString TMapper::GetMyPictures() const
{
    return knownFolder(SpecialFolder::Pictures, "Kunne ikke finde billedmappen.");
}
QString TMapper::GetMyMusic() const { return knownFolder(SpecialFolder::Music, "Kunne ikke finde musikmappen."); }
QString TMapper::GetMyVideo() const { return knownFolder(SpecialFolder::Videos, "Kunne ikke finde videomappen."); }
QString TMapper::GetMyApp() const
{
    return knownFolder(SpecialFolder::LocalAppData, "Kunne ikke finde programmappen.");
}
QString TMapper::GetStartMenuPrograms() const
{
    return knownFolder(SpecialFolder::StartMenuPrograms, "Kunne ikke finde startmenumappen.");
}
QString TMapper::GetCommonDocuments() const
{
    return knownFolder(SpecialFolder::CommonDocuments, "Kunne ikke finde dokumentmappen for alle brugere.");
}
QString TMapper::GetCommonMusic() const
{
    return knownFolder(SpecialFolder::CommonMusic, "Kunne ikke finde musikmappen for alle brugere.");
}
QString TMapper::GetCommonPictures() const
{
    return knownFolder(SpecialFolder::CommonPictures, "Kunne ikke finde billedmappen for alle brugere.");
}
QString TMapper::GetCommonVideo() const
{
    return knownFolder(SpecialFolder::CommonVideos, "Kunne ikke finde videomappen for alle brugere.");
}

QString TMapper::GetMyDownLoad(const QString &TheUsername) const
{
    return fixedOrDrive(QStringLiteral("C:\\users\\") + TheUsername + QStringLiteral("\\Downloads"));
}

QString TMapper::GetAllUsers() const { return fixedOrDrive(QStringLiteral("C:\\users\\Public")); }

bool TMapper::erDetEnBilledfil(const QString &extS)
{
    static const QStringList pictures = {QStringLiteral(".jpg"), QStringLiteral(".png"), QStringLiteral(".bmp"),
                                         QStringLiteral(".ico"), QStringLiteral(".gif")};
    // The argument is lower-cased, and the dot is required: ".JPG" matches, while "jpg" and
    // ".jpeg" do not.
    return pictures.contains(extS.toLower());
}

bool TMapper::erDetEnTekstfil(const QString &extS)
{
    static const QStringList texts = {QStringLiteral(".asp"), QStringLiteral(".bat"), QStringLiteral(".html"),
                                      QStringLiteral(".inc"), QStringLiteral(".js"),  QStringLiteral(".vbs"),
                                      QStringLiteral(".css"), QStringLiteral(".txt"), QStringLiteral(".wsf"),
                                      QStringLiteral(".xml"), QStringLiteral(".rtf"), QStringLiteral(".asa"),
                                      QStringLiteral(".ps1")};
    // Whole extensions only: ".HTML" matches, while ".htm" and ".json" do not.
    return texts.contains(extS.toLower());
}
