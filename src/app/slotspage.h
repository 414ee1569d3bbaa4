#pragma once
// Left page "Gemte strukturer": five numbered slots, each keeping the whole state of an
// explorer window in a file of its own, with a caption naming the folder it showed.
#include <QWidget>

class QAction;
class QLabel;
class Tmainform;
class Twinform;

class SlotsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SlotsPage(Tmainform &main, QWidget *parent = nullptr);
    ~SlotsPage() override;

    static constexpr int kSlots = 5;
    struct Ui
    {
        QLabel *strukLabel[kSlots] = {};
        QAction *sfGem[kSlots] = {};    // sfGem, sfGem2 .. sfGem5
        QAction *sfHent[kSlots] = {};   // sfHent, sfHent2 .. sfHent5
        QAction *delStruk[kSlots] = {}; // delStruk1 .. delStruk5
    } ui;

    // Slot n counts from 0. A slot is filled when its file is there and holds a sound
    // state; its caption is then the folder, else "Ikke oprettet".
    bool filled(int n) const;
    void gem(int n);
    void load(int n);
    void remove(int n);
    void labelClick(int n);
    // Sets a slot's caption as stored, or "Ikke oprettet" when its file is not sound.
    void setCaption(int n, const QString &caption);
    // Font size 9 for the captions, once the page is first shown.
    void setCaptionFont();
    void updateActions();
    // A row of further structure commands under the slots.
    void addCommands(const QString &heading, const QList<QAction *> &actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString slotFile(int n) const;
    void setEmpty(int n);
    bool m_fontDone = false; // ghFontDone
    class QVBoxLayout *m_commands = nullptr;
    Tmainform &m;
};
