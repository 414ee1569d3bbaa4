#pragma once
// The user's known folders and the file-kind tests.
#include <QString>

class TMapper
{
public:
    // Known folders; each raises EngineError with its Danish message when the folder
    // cannot be found.
    QString GetMyDesktop() const;
    QString GetMyDocuments() const;
    QString GetMyFavorit() const;
    QString GetMyPictures() const;
    QString GetMyMusic() const;
    QString GetMyVideo() const;
    QString GetMyApp() const;
    QString GetStartMenuPrograms() const;
    QString GetCommonDocuments() const;
    QString GetCommonMusic() const;
    QString GetCommonPictures() const;
    QString GetCommonVideo() const;
    // Fixed paths; "C:" when the folder does not exist.
    QString GetMyDownLoad(const QString &TheUsername) const;
    QString GetAllUsers() const;

    // Extension with its dot, compared lower-cased.
    static bool erDetEnBilledfil(const QString &extS);
    static bool erDetEnTekstfil(const QString &extS);
};
