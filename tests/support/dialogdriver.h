#pragma once
// Answers the real modal dialogs that the code under test shows, so that a test reads
// as what the user does:
//
//     DialogDriver d;
//     d.expect().press("Ja");
//     QVERIFY(Tspform::spoerg("Skal alle indførte elementer i listen slettes?"));
//     QCOMPARE(d.caption(), "Spørgsmål");
//     QCOMPARE(d.text(), "Skal alle indførte elementer i listen slettes?");
//
// Each expect() answers the next dialog that opens, in order. What the dialog showed is
// recorded the moment it appears (before any answer is given): caption, text, fields,
// buttons, size and the focused control. Line breaks in a text read as "\n".
//
// A dialog that opens with no answer waiting is recorded, counted as unexpected and
// closed as with the title-bar close button, so a test never hangs. A dialog still open
// after its answer's last step is closed the same way (leftOpen is set).
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

class DialogDriver : public QObject
{
    Q_OBJECT
public:
    // The steps of one answer, run in order on the dialog.
    class Answer
    {
    public:
        // Types into a line edit, text edit or spin box found by object name.
        Answer &fill(const QString &field, const QString &text);
        // Checks a radio button or check box found by its text (or object name).
        Answer &choose(const QString &button);
        // A key press on the dialog's focused control.
        Answer &key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
        // Runs a check on the open dialog. QCOMPARE and friends inside fail the test, but
        // they end only the check: the later steps are skipped and the dialog is closed,
        // and the test goes on once the dialog returns. So a test whose answer inspects
        // stops there with `if (QTest::currentTestFailed()) return;`.
        Answer &inspect(std::function<void(QWidget *dialog)> check);
        // Clicks a button found by its text ('&' ignored) or object name.
        Answer &press(const QString &button);
        Answer &escape();
        Answer &closeBox(); // the title-bar close button

    private:
        friend class DialogDriver;
        QList<std::function<void(QWidget *)>> m_steps;
    };

    struct Seen
    {
        QString caption;
        QString text;                  // the message: a message box's text, else the labels joined by "\n"
        QStringList labels;            // every visible label, in order
        QStringList buttons;           // every visible button's text, '&' removed
        QMap<QString, QString> fields; // line edits by object name
        QString focus;                 // object name of the focused control
        QSize size;                    // client size when it appeared
        QString className;
        int result = -1; // what the dialog returned
        bool unexpected = false;
        bool leftOpen = false;
    };

    explicit DialogDriver(QObject *parent = nullptr);
    ~DialogDriver() override;

    Answer &expect();

    int count() const { return int(m_seen.size()); }
    const Seen &seen(int i = 0) const;
    QString caption(int i = 0) const { return seen(i).caption; }
    QString text(int i = 0) const { return seen(i).text; }
    QString field(const QString &name, int i = 0) const { return seen(i).fields.value(name); }
    int result(int i = 0) const { return seen(i).result; }
    int unexpected() const;
    // Every answer was used and nothing came unasked.
    bool allAnswered() const { return m_answers.empty() && unexpected() == 0; }
    // Lets the event loop run until n dialogs have been seen or the time is up.
    bool waitForDialogs(int n, int timeoutMs = 5000);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();
    void handle(QWidget *dialog);
    static Seen record(QWidget *dialog);
    static void closeLikeUser(QWidget *dialog);

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QList<Seen> m_seen;
    QSet<QWidget *> m_open; // handled and not yet hidden
};
