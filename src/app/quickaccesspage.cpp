/*
 * Builds one button per well-known folder from a table in which each row names the action, its
 * texts, its icon names and a getter that finds the folder's path. A button's action first checks
 * the desktop link of the six linked folders, then hands its getter to showFolder. showFolder asks
 * the active explorer's engine for the path and shows it in the file tree or the folder tree, as
 * the radio group is set. The folder actions are also kept in m_mapper, so updateActions can
 * enable them only while an explorer is active. m_reported is shared by every button, so a link is
 * reported at most once.
 */
#include "quickaccesspage.h"
#include "MAIN.h"
#include "radiogroup.h"
#include "sidelists.h"

#include "dialogs/infUnit.h"
#include "engine/engineerror.h"
#include "explorer/win.h"
#include "platform/files.h"
#include "platform/userfolders.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

QuickAccessPage::QuickAccessPage(Tmainform &main, QWidget *parent) : QWidget(parent), m(main)
{
    setObjectName(QStringLiteral("quickAccessPage"));
    using Getter = std::function<QString(THandlinger &)>;
    // One row per button: the member of ui that receives the action, the object name, caption,
    // hint, icon names and getter.
    struct Def
    {
        QAction *Ui::*action;
        const char *name;
        const char *caption;
        const char *hint;
        const char *icon;
        Getter folder;
    };
    // Makes a getter that ignores the engine and looks below the user's own folder, so it returns
    // empty when that folder does not exist; sub points to a string literal, so capturing the
    // pointer stays valid.
    const auto bruger = [this](const char *sub) {
        return [this, sub](THandlinger &) { return brugerMappe(QString::fromUtf8(sub)); };
    };
    // Order matters: rows after aKamBil go under the camera heading, and the order decides each
    // button's place in the grid.
    const Def defs[] = {
        {&Ui::Adesktopdir, "Adesktopdir", "Skrivebord", "Åben skrivebordsmappen", "user-desktop",
         [](THandlinger &e) { return e.GetMyDesktop(); }},
        {&Ui::Adokudir, "Adokudir", "Dokumenter", "Åben dokumentmappen", "folder-documents",
         [](THandlinger &e) { return e.GetMyDocuments(); }},
        {&Ui::Amusikdir, "Amusikdir", "Musik", "Åben musikmappe", "folder-music",
         [](THandlinger &e) { return e.GetMyMusic(); }},
        {&Ui::Avideodir, "Avideodir", "Videoer", "Åben videomappen", "folder-videos",
         [](THandlinger &e) { return e.GetMyVideo(); }},
        {&Ui::Apicdir, "Apicdir", "Billeder", "Åben billedmappe", "folder-pictures",
         [](THandlinger &e) { return e.GetMyPictures(); }},
        {&Ui::AallUsers, "AallUsers", "Alle brugere", "Hurtig adgang til Alle brugere", "folder-public",
         [](THandlinger &e) { return e.GetAllUsers(); }},
        {&Ui::aFavoritmappe, "aFavoritmappe", "Favoritter", "Åben favoritmappen", "folder-favorites",
         [](THandlinger &e) { return e.GetMyFavorit(); }},
        {&Ui::aKontakter, "aKontakter", "Kontakter", "Hurtig adgang til Kontakter", "folder-contacts",
         bruger("Contacts")},
        {&Ui::aDownload, "aDownload", "Overførsler", "Hurtig adgang til Downloads", "folder-download",
         [this](THandlinger &e) { return e.GetMyDownLoad(m.Abrugernavn); }},
        {&Ui::aOneDrev, "aOneDrev", "OneDrive", "Hurtig adgang til OneDrive mappen på computeren", "folder-cloud",
         bruger("OneDrive")},
        {&Ui::Aprogdir, "Aprogdir", "AppData", "Åben AppData mappen", "folder-appimage",
         [](THandlinger &e) { return e.GetMyApp(); }},
        {&Ui::aStartMappe, "aStartMappe", "Startmenu", "Åbner startmenumappen",
         "start-here|start-here-kde|application-menu", [](THandlinger &e) { return e.GetStartMenuPrograms(); }},
        {&Ui::aKamBil, "aKamBil", "Billeder", "Hurtig adgang til kamera billedmappe", "camera-photo",
         bruger("Pictures\\Camera Roll")},
        {&Ui::aKamFilm, "aKamFilm", "Film", "Hurtig adgang til kamera filmmappe", "camera-video",
         bruger("Pictures\\Camera Roll")},
    };
    auto *l = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    auto *info = new QToolButton(this);
    info->setText(QStringLiteral("Info"));
    info->setToolTip(QStringLiteral("Information: Aktiverbare mapper"));
    info->setStatusTip(info->toolTip());
    connect(info, &QToolButton::clicked, this, [this] {
        emit helpRequested(QStringLiteral("Aktiverbare mapper.html"), QStringLiteral("Aktiverbare mapper"));
    });
    top->addWidget(info);
    l->addLayout(top);

    ui.mappeBox = new RadioGroup(QStringLiteral("Vis mappe i valgte struktur"),
                                 {QStringLiteral("Struktur 1"), QStringLiteral("Struktur 2")},
                                 QStringLiteral("Vis mappe i valgte struktur"), this, true);
    // Starts on index 1, the file tree. setItemIndex also emits itemChanged, as a click would.
    ui.mappeBox->setItemIndex(1);
    l->addWidget(ui.mappeBox);

    auto *grid = new QGridLayout;
    // i counts the buttons of the current section, and row is the first grid row of that section.
    int i = 0, row = 0;
    for (const Def &d : defs) {
        if (d.action == &Ui::aKamBil) {
            // The camera's two folders under a heading of their own.
            auto *kamera = new QLabel(QStringLiteral("Kamera"), this);
            kamera->setStyleSheet(QStringLiteral("font-weight: bold"));
            // Rounds up past a half-filled last row. With 12 buttons before the camera, i=12 gives
            // (12+1)/2=6: the heading goes on row 6 and the camera buttons start on row 7. With 11
            // buttons it would still be row 6, below the row that holds only one button.
            row = (i + 1) / 2;
            grid->addWidget(kamera, row++, 0, 1, 2);
            i = 0;
        }
        // An icon name may list others, separated by "|", for themes that lack the first.
        const QStringList ikoner = QString::fromLatin1(d.icon).split(QLatin1Char('|'));
        QAction *a = sidelists::handling(this, QString::fromUtf8(d.caption), QString::fromUtf8(d.hint), nullptr);
        // Keeps the first name the theme knows. If none is known, the icon stays empty and the
        // button shows text only.
        for (const QString &ikon : ikoner) {
            a->setIcon(QIcon::fromTheme(ikon));
            if (!a->icon().isNull())
                break;
        }
        a->setObjectName(QString::fromLatin1(d.name));
        // Stores the action in the ui member the row points to, so code elsewhere can reach it by
        // name.
        ui.*(d.action) = a;
        m_mapper << a;
        // The lambda copies the getter, and name points to a literal, so both outlive the table.
        // Both are read each time the action is triggered.
        connect(a, &QAction::triggered, this, [this, getter = d.folder, name = d.name] {
            // The desktop's own folders may have appeared or moved since the last use.
            if (const QString link = linkOf(name); !link.isEmpty())
                checkLink(link);
            showFolder(getter);
        });
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Two columns: for example, the fourth button of a section (i=3) goes one row below the
        // section's first row, in column 1.
        grid->addWidget(b, row + i / 2, i % 2);
        ++i;
    }
    l->addLayout(grid);

    auto *strukturer = new QHBoxLayout;
    ui.aStrukPunkt = sidelists::handling(this, QStringLiteral("Punktstruktur"),
                                         QStringLiteral("Fremstil punktstruktur i mappestrukturen"), nullptr);
    ui.aStrukNiveau = sidelists::handling(this, QStringLiteral("Niveaustruktur"),
                                          QStringLiteral("Fremstil niveaustruktur i mappestrukturen"), nullptr);
    // These two are not in m_mapper and get no handler here, so updateActions never enables them
    // and they stay disabled.
    for (QAction *a : {ui.aStrukPunkt, ui.aStrukNiveau}) {
        a->setEnabled(false);
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        strukturer->addWidget(b);
    }
    strukturer->addStretch();
    l->addLayout(strukturer);
    l->addStretch();
}

// A plain linear search by string compare over six entries. Actions that are not in the table,
// such as AallUsers, get an empty link, and their buttons skip the link check.
QString QuickAccessPage::linkOf(const char *action)
{
    static const std::pair<const char *, const char *> links[] = {
        {"Adesktopdir", "Desktop"}, {"Adokudir", "Documents"}, {"Amusikdir", "Music"},
        {"Avideodir", "Videos"},    {"Apicdir", "Pictures"},   {"aDownload", "Downloads"},
    };
    for (const auto &[a, link] : links) {
        if (qstrcmp(a, action) == 0)
            return QString::fromLatin1(link);
    }
    return {};
}

void QuickAccessPage::checkLink(const QString &link)
{
    // Stays silent unless the user folder is reported as holding files, and also when this link
    // has already been reported.
    if (platform::refreshUserFolder(link) != platform::UserLink::HoldsFiles || m_reported.contains(link))
        return;
    // Said once a run: the folder is still opened, the user's files are never moved.
    m_reported.insert(link);
    Tinfform::showMessage(QStringLiteral("Mappen C:\\Users\\%1\\%2 indeholder filer og kan derfor ikke erstattes\r"
                                         "af en genvej til skrivebordets mappe. Flyt filerne, og prøv igen.")
                              .arg(m.Abrugernavn, link));
}

// The path is built from the fixed C:\Users root and the main window's user name. An empty result
// makes showFolder report that the folder was not found.
QString QuickAccessPage::brugerMappe(const QString &sub) const
{
    const QString folder = QStringLiteral("C:\\Users\\") + m.Abrugernavn + QLatin1Char('\\') + sub;
    return platform::folderExists(folder) ? folder : QString();
}

void QuickAccessPage::updateActions()
{
    // All fourteen folder actions follow one rule: enabled exactly when some explorer is active.
    const bool explorer = m.activeExplorer() != nullptr;
    for (QAction *a : std::as_const(m_mapper))
        a->setEnabled(explorer);
}

// Gives up with a message when there is no explorer or engine, when the getter raises EngineError,
// or when the path is empty or missing. Only then does it move focus and the active structure.
void QuickAccessPage::showFolder(const std::function<QString(THandlinger &)> &getter)
{
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX) {
        Tinfform::showMessage(Tmainform::explorerNeededText());
        return;
    }
    QString folder;
    try {
        folder = getter(*w->funkX);
    } catch (const EngineError &e) {
        Tinfform::showMessage(e.message());
        return;
    }
    if (folder.isEmpty() || !platform::folderExists(folder)) {
        Tinfform::showMessage(QStringLiteral("Mappen blev ikke fundet."));
        return;
    }
    // Index 1 shows the folder in the file tree, which is structure 2. Index 0 unfolds the folder
    // tree (structure 1) down to it. DirectoryChange is told which of the two was used.
    if (ui.mappeBox->itemIndex() == 1) {
        w->controls().FilStruktur->setFocus();
        w->funkX->SetAktiveStruktur(2);
        w->funkX->showFolderInFileTree(folder, true);
        w->DirectoryChange(true);
    } else {
        w->controls().MappeStruktur->setFocus();
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldMappe(folder);
        w->DirectoryChange(false);
    }
}
