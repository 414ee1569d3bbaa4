#pragma once
// The information box: every message of the program is shown here with one OK button.
// Also the frame it shares with the question box, and the plain system message dialog.
#include "dialogs/singleton.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// A fixed 324-pixel wide box, on top, centred on its owner, whose height follows its
// word-wrapped message. The message is cleared whenever the box closes, so no caller
// can show a stale text by accident.
class TMessageFrame : public QDialog
{
    Q_OBJECT
public:
    // "\r" (and "\r\n") in the text break the line.
    void insertTekst(const QString &tekst);
    QString tekst() const;

    // Sets the text and shows the box modally; the result is 1 or 2.
    int execute(const QString &tekst);

    void setVisible(bool visible) override;
    void reject() override; // Escape and the title-bar close button give 2

    static constexpr int ClientWidth = 324;
    static constexpr int ClientHeight = 70;
    static constexpr int HeightAboveLabel = 80;

protected:
    TMessageFrame(QWidget *parent, const QString &caption, int fontPixels);
    QLabel *messageLabel() const { return m_label; }
    QWidget *buttonPanel() const { return m_panel; }

private:
    void resetLabel();

    QLabel *m_label = nullptr;
    QWidget *m_panel = nullptr;
};

class Tinfform : public TMessageFrame, public Singleton<Tinfform>
{
    Q_OBJECT
public:
    explicit Tinfform(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QPushButton *OKKnap = nullptr;

    // Shows a message in the program's information box (a temporary one when the
    // program's box does not exist, as in a window used on its own).
    static void showMessage(const QString &tekst);
};

// The system's plain message dialog (information kind, one OK button), which a few
// places use instead of the information box. "\r" breaks the line.
void showMessageDlg(const QString &tekst);
