#pragma once
// Right page 0 "Aktiverbare mapper": one button per well-known folder of the user; each
// shows its folder in the active explorer, in the file tree or by opening the folder tree
// down to it, as "Vis mappe i valgte struktur" says.
#include <QSet>
#include <QWidget>

#include <functional>

class QAction;
class RadioGroup;
class THandlinger;
class Tmainform;

class QuickAccessPage : public QWidget
{
    Q_OBJECT
public:
    explicit QuickAccessPage(Tmainform &main, QWidget *parent = nullptr);

    struct Ui
    {
        RadioGroup *mappeBox = nullptr; // 0 "Struktur 1", 1 "Struktur 2"
        QAction *Adesktopdir = nullptr, *Adokudir = nullptr, *Amusikdir = nullptr, *Avideodir = nullptr,
                *Apicdir = nullptr, *AallUsers = nullptr, *aFavoritmappe = nullptr, *aKontakter = nullptr,
                *aDownload = nullptr, *aOneDrev = nullptr, *Aprogdir = nullptr, *aStartMappe = nullptr,
                *aKamBil = nullptr, *aKamFilm = nullptr;
        // The special-folder structures come with the home-made structures.
        QAction *aStrukPunkt = nullptr, *aStrukNiveau = nullptr;
    } ui;

    // Shows the folder the getter gives; the getter may raise the engine's error.
    void showFolder(const std::function<QString(THandlinger &)> &folder);
    // The link name in C:\Users\<user> behind a button, or empty.
    static QString linkOf(const char *action);
    void checkLink(const QString &link);
    // A folder below the user's own folder on C:, or empty when it does not exist.
    QString brugerMappe(const QString &sub) const;
    void updateActions();

signals:
    void helpRequested(const QString &page, const QString &topic);

private:
    QList<QAction *> m_mapper;
    QSet<QString> m_reported; // links whose folder with files was reported this run
    Tmainform &m;
};
