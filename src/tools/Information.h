#pragma once
// "Information": the help browser. Shows the installation's help pages, keeps the visited
// topics in the URL box and steps through them with first, back, forward and last. Pages
// are local files only: no script runs and nothing is fetched from the net; a web link
// opens in the desktop's browser.
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include <functional>

namespace platform {
class Launcher;
}
class QLabel;
class QLineEdit;
class QToolButton;
class TStruktur;

// A text browser that reads resources only from its own folder.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr) : QTextBrowser(parent) {}
    QString hostFolder; // with a trailing "/"
    QVariant loadResource(int type, const QUrl &name) override;
};

class Tinfoform : public QWidget
{
    Q_OBJECT
public:
    // infoDir: the help folder (Windows path with a trailing "\"); tree: the help topics,
    // asked for the caption of a page (may be null); launcher: what opens web links and the
    // help folder's pictures.
    Tinfoform(const QString &infoDir, TStruktur *tree, platform::Launcher &launcher, QWidget *parent = nullptr);

    HelpBrowser *browser = nullptr;
    QToolButton *firstButton = nullptr, *backButton = nullptr, *forwardButton = nullptr, *lastButton = nullptr,
                *goButton = nullptr, *listButton = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLabel *linkLabel = nullptr;

    bool opstart = true;
    QString globalUrl;
    QString Hjemmeside;
    QString oldUrl;
    bool naviKlikket = false;
    int urlIndex = -1;

    // Shows the page infoDir + aHjemmeside ("Stifinder.html"); a page name without an
    // extension is taken as an HTML page. A missing page shows a message naming it.
    void LoadHjemmeside(const QString &aHjemmeside);
    // Goes to entry aIndex of the visited list.
    void goToStruktur(int aIndex);
    // Updates the enabled state of the navigation bar.
    void updateButtons();

    // The link under the pointer, for the status bar (empty when it leaves a link).
    std::function<void(const QString &)> onLink;
    // A web link the desktop could not open: the shell's result code.
    std::function<void(int)> onShellError;

    // Pure rule of the navigation bar: which of first, back, forward, last are enabled.
    struct Buttons
    {
        bool first, back, forward, last;
    };
    static Buttons buttons(int count, int index);
    // The message for a link that is not opened.
    static QString refusedText(const QString &address);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void pageShown(const QString &title);
    void linkClicked(const QUrl &url);
    void showMissing(const QString &name);
    QString m_infoDir;
    platform::Launcher &m_launcher;
    QPointer<TStruktur> m_tree;
};
