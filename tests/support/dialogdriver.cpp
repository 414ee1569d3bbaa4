/*
 * Answers modal dialogs for tests. A 10 ms timer polls for the active modal widget, and each new
 * one is handled through a queued call. handle records a Seen snapshot, takes the oldest Answer
 * and runs its steps, then closes the dialog if it is still open. m_open is shared by poll,
 * handle, the Hide event filter and the destroyed handler. It marks dialogs already taken, so that
 * none is recorded twice while it stays visible. Answer methods only queue lambdas; nothing
 * happens to a dialog until it appears.
 */
#include "dialogdriver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

namespace {

// Mnemonic markers are dropped, so "&Ja" matches "Ja".
QString plainButtonText(const QAbstractButton *b)
{
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    return t;
}

QString lineBreaks(QString text)
{
    // CRLF must be replaced first. Replacing lone CR first would turn "\r\n" into "\n\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QAbstractButton *findButton(QWidget *dialog, const QString &name)
{
    // Visible buttons are matched by text first. Object names are tried only afterwards, and on
    // all buttons, hidden ones included.
    const auto buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        if (b->isVisible() && plainButtonText(b) == name)
            return b;
    for (QAbstractButton *b : buttons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

QWidget *focusTarget(QWidget *dialog)
{
    // If nothing in the dialog has focus, keys go to the dialog itself.
    QWidget *f = dialog->focusWidget();
    return f ? f : dialog;
}

// qFail marks the current test as failed but does not return from the caller, so each step returns
// on its own after calling it.
void fail(const QString &message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); }

} // namespace

// --- answers -------------------------------------------------------------------------

DialogDriver::Answer &DialogDriver::Answer::fill(const QString &field, const QString &text)
{
    m_steps.append([field, text](QWidget *dialog) {
        QWidget *w = dialog->findChild<QWidget *>(field);
        // The line edit gets focus as well, so a later key() step types into it.
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setFocus();
            e->setText(text);
        } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
            t->setPlainText(text);
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->setPlainText(text);
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            // Text that is not a number becomes 0.
            s->setValue(text.toInt());
        } else {
            fail(QStringLiteral("DialogDriver: no field \"%1\" in \"%2\"").arg(field, dialog->windowTitle()));
        }
    });
    return *this;
}

DialogDriver::Answer &DialogDriver::Answer::choose(const QString &button)
{
    m_steps.append([button](QWidget *dialog) {
        // Only checkable buttons qualify; a push button with the same text is reported as a
        // missing choice.
        if (QAbstractButton *b = findButton(dialog, button); b && b->isCheckable())
            b->setChecked(true);
        else
            fail(QStringLiteral("DialogDriver: no choice \"%1\" in \"%2\"").arg(button, dialog->windowTitle()));
    });
    return *this;
}

DialogDriver::Answer &DialogDriver::Answer::key(int key, Qt::KeyboardModifiers modifiers)
{
    m_steps.append([key, modifiers](QWidget *dialog) {
        // An earlier step may already have closed the dialog, and a key would then go nowhere.
        if (dialog->isVisible())
            QTest::keyClick(focusTarget(dialog), Qt::Key(key), modifiers);
    });
    return *this;
}

DialogDriver::Answer &DialogDriver::Answer::inspect(std::function<void(QWidget *)> check)
{
    m_steps.append(std::move(check));
    return *this;
}

DialogDriver::Answer &DialogDriver::Answer::press(const QString &button)
{
    m_steps.append([button](QWidget *dialog) {
        QAbstractButton *b = findButton(dialog, button);
        if (!b) {
            QStringList present;
            for (QAbstractButton *x : dialog->findChildren<QAbstractButton *>())
                present << plainButtonText(x);
            fail(QStringLiteral("DialogDriver: no button \"%1\" in \"%2\" (has: %3)")
                     .arg(button, dialog->windowTitle(), present.join(QStringLiteral(", "))));
            return;
        }
        // The click is delivered at once. If it closes the dialog, the guard in handle stops the
        // remaining steps.
        b->click();
    });
    return *this;
}

DialogDriver::Answer &DialogDriver::Answer::escape()
{
    m_steps.append([](QWidget *dialog) {
        if (dialog->isVisible())
            QTest::keyClick(focusTarget(dialog), Qt::Key_Escape);
    });
    return *this;
}

DialogDriver::Answer &DialogDriver::Answer::closeBox()
{
    m_steps.append([](QWidget *dialog) { closeLikeUser(dialog); });
    return *this;
}

// --- driver --------------------------------------------------------------------------

DialogDriver::DialogDriver(QObject *parent) : QObject(parent)
{
    // The 10 ms interval bounds how late a new dialog is noticed.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
    m_timer.start();
}

DialogDriver::~DialogDriver()
{
    m_timer.stop();
    // Dialogs still open would otherwise keep an event filter pointing at the destroyed driver.
    for (QWidget *w : std::as_const(m_open))
        w->removeEventFilter(this);
}

DialogDriver::Answer &DialogDriver::expect()
{
    // Answers are appended at the back and handle takes them from the front, so they are used in
    // the order they were expected.
    m_answers.emplace_back();
    return m_answers.back();
}

const DialogDriver::Seen &DialogDriver::seen(int i) const
{
    // An index out of range gives an empty Seen, so caption(3) after one dialog reads as an empty
    // string.
    static const Seen none;
    return i >= 0 && i < m_seen.size() ? m_seen.at(i) : none;
}

int DialogDriver::unexpected() const
{
    return int(std::count_if(m_seen.begin(), m_seen.end(), [](const Seen &s) { return s.unexpected; }));
}

bool DialogDriver::waitForDialogs(int n, int timeoutMs)
{
    // Both conditions are needed: dialogs counted but still being answered leave m_open non-empty.
    return QTest::qWaitFor([&] { return count() >= n && m_open.isEmpty(); }, timeoutMs);
}

void DialogDriver::poll()
{
    QWidget *w = QApplication::activeModalWidget();
    // A dialog already in m_open is skipped, so the 10 ms ticks that pass before the queued call
    // runs do not queue it again.
    if (!w || !w->isVisible() || m_open.contains(w))
        return;
    // Answered from the event queue, not inside this timer's slot: a step that opens
    // another dialog runs a nested event loop, where this timer must go on firing.
    m_open.insert(w);
    // The QPointer shows whether the dialog was deleted before the queued call ran. The raw w is
    // kept so it can still be removed from m_open in that case.
    QPointer<QWidget> dialog(w);
    QMetaObject::invokeMethod(
        this,
        [this, dialog, w] {
            if (dialog && dialog->isVisible())
                handle(dialog);
            else
                m_open.remove(w);
        },
        Qt::QueuedConnection);
}

void DialogDriver::closeLikeUser(QWidget *dialog)
{
    if (dialog->isVisible())
        dialog->close();
}

DialogDriver::Seen DialogDriver::record(QWidget *dialog)
{
    Seen s;
    s.className = QString::fromLatin1(dialog->metaObject()->className());
    s.caption = dialog->windowTitle();
    s.size = dialog->size();
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty())
            s.labels << lineBreaks(l->text());
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->isVisible())
            s.buttons << plainButtonText(b);
    // Only named line edits are recorded, keyed by object name.
    for (QLineEdit *e : dialog->findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty())
            s.fields.insert(e->objectName(), e->text());
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        s.text = lineBreaks(box->text());
    else
        s.text = s.labels.join(QLatin1Char('\n'));
    if (QWidget *f = dialog->focusWidget())
        s.focus = f->objectName();
    return s;
}

void DialogDriver::handle(QWidget *dialog)
{
    // poll has already inserted it, so this insert changes nothing when called from there. The
    // destroyed handler removes it, because a deleted widget never sends Hide.
    m_open.insert(dialog);
    dialog->installEventFilter(this);
    connect(dialog, &QObject::destroyed, this, [this, dialog] { m_open.remove(dialog); });
    dialog->activateWindow();

    // The index is captured, not a reference, so finished writes the right record after later
    // dialogs have been appended. The connection fires once, so a reshown dialog does not
    // overwrite it.
    const int index = int(m_seen.size());
    m_seen.append(record(dialog));
    if (auto *d = qobject_cast<QDialog *>(dialog)) {
        connect(
            d, &QDialog::finished, this, [this, index](int r) { m_seen[index].result = r; }, Qt::SingleShotConnection);
    }

    // With no answer waiting, the dialog is closed at once; an unanswered modal dialog would block
    // the test forever.
    if (m_answers.empty()) {
        m_seen[index].unexpected = true;
        closeLikeUser(dialog);
        return;
    }
    // Taken off the queue first: a step may open another dialog, answered meanwhile.
    const Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    QPointer<QWidget> guard(dialog);
    for (const auto &step : answer.m_steps) {
        // A failed check ends the answer: nothing more is typed or pressed on its account.
        if (!guard || !guard->isVisible() || QTest::currentTestFailed())
            break;
        // The QPointer converts to the raw widget here; the check above has made sure it is still
        // alive and visible.
        step(guard);
    }
    // A dialog hidden by its own steps has already left m_open through the Hide filter, so
    // leftOpen is set only for one that is still showing.
    if (guard && guard->isVisible() && m_open.contains(guard)) {
        m_seen[index].leftOpen = true;
        closeLikeUser(guard);
    }
}

bool DialogDriver::eventFilter(QObject *watched, QEvent *event)
{
    // When a dialog hides, it leaves m_open. If the same widget is shown again later, poll treats
    // it as a new dialog with a new record and answer.
    if (event->type() == QEvent::Hide) {
        if (auto *w = qobject_cast<QWidget *>(watched); w && m_open.remove(w))
            w->removeEventFilter(this);
    }
    // Events are only watched, never swallowed.
    return QObject::eventFilter(watched, event);
}
