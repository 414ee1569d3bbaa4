#pragma once
// Right page "Programmer": the program list with its 32-pixel icons; a click makes a
// program the active one, a double-click starts it; "Program" starts the active program
// with the current selection, its menu lists the programs with their small icons.
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
class TMenuExeFiler;
class Tmainform;

#include <QLabel>

// A label that shows its text in one line, shortened with "…" where its width ends.
class ElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();
    QString m_full;
};

class ProgramsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramsPage(Tmainform &main, QWidget *parent = nullptr);

    struct Ui
    {
        QLabel *programLabel = nullptr;
        QListWidget *programBox = nullptr;
        QMenu *programMenu = nullptr;
        QAction *progOpen2 = nullptr;
        QAction *ProgInsert2 = nullptr;
        QAction *OpenFil2 = nullptr;     // run the active explorer's current file
        QAction *OpenFil2Edit = nullptr; // edit it
        QToolButton *progOpenKnap = nullptr;
        QToolButton *infoButton = nullptr;
    } ui;

    // Fills the list from the program menu again (after any change of the list).
    void fillProgramBox();
    // A caption as the list shows it under its icon: in at most two lines of whole words,
    // shortened with "…" where it is longer.
    QString shownCaption(int row) const;
    // Makes the program at this index the active one.
    void activateProgram(int index);
    // Starts the active program with the current selection.
    void progOpen2Execute();
    // Runs (0) or edits (1) the active explorer's current file.
    void OpenFil2Execute(int runNumber);
    void updateActions();

signals:
    void helpRequested(const QString &page, const QString &topic);

private:
    Tmainform &m;
};

// The parameter text for a start of the active program: the explorer's selection when an
// explorer is active, else the path box's text in double quotes, else nothing.
QString programParameter(bool explorerActive, const QString &selection, const QString &sti);
