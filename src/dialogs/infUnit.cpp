/*
 * Builds the message frame and the information box on it. TMessageFrame lays out a wrapped label
 * above a 41-pixel button panel. Its setVisible sizes the box to the text just before it appears
 * and clears the label once it closes. Tinfform puts one OK button on that panel. showMessage
 * sends a message to the program's box, to the system dialog when that box is busy, or to a box
 * made for the call.
 */
#include "infUnit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString withLineBreaks(QString text)
{
    // Pairs first, so "a\r\nb" gives one break ("a\nb"), not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QFont tahomaPixels(int pixels)
{
    QFont f(QStringLiteral("Tahoma"));
    // A pixel size keeps the text the same height whatever the screen's logical DPI.
    f.setPixelSize(pixels);
    return f;
}

} // namespace

TMessageFrame::TMessageFrame(QWidget *parent, const QString &caption, int fontPixels) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(tahomaPixels(fontPixels));

    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setContentsMargins(10, 10, 10, 0);

    m_panel = new QWidget(this);
    m_panel->setFixedHeight(41);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    layout->addStretch(1);
    layout->addWidget(m_panel);

    resetLabel();
    setFixedSize(ClientWidth, ClientHeight);
}

void TMessageFrame::resetLabel()
{
    m_label->clear();
    QFont f = m_label->font();
    // While closed the label is back at 8 points; setVisible raises it to 10 before measuring.
    f.setPointSize(8);
    m_label->setFont(f);
}

void TMessageFrame::insertTekst(const QString &tekst) { m_label->setText(withLineBreaks(tekst)); }

QString TMessageFrame::tekst() const { return m_label->text(); }

int TMessageFrame::execute(const QString &tekst)
{
    insertTekst(tekst);
    return exec();
}

void TMessageFrame::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Sized before the dialog centres itself on its owner.
        QFont f = m_label->font();
        f.setPointSize(10);
        m_label->setFont(f);
        // The height is the wrapped text's height at 324 pixels plus 80; for example, 40 pixels of
        // text gives a 120-pixel box.
        setFixedSize(ClientWidth, m_label->heightForWidth(ClientWidth) + HeightAboveLabel);
    }
    // Taken before the base call changes it, so the label is cleared only when an open box really
    // closes.
    const bool wasVisible = isVisible();
    QDialog::setVisible(visible);
    if (!visible && wasVisible)
        resetLabel();
}

// Gives 2, as against OKKnap's 1, so callers can tell OK from a dismissal.
void TMessageFrame::reject() { done(2); }

Tinfform::Tinfform(QWidget *parent)
    : TMessageFrame(parent, QStringLiteral("Information"), 13), Singleton<Tinfform>(this)
{
    setObjectName(QStringLiteral("infform"));
    Label1 = messageLabel();
    Label1->setObjectName(QStringLiteral("Label1"));

    OKKnap = new QPushButton(QStringLiteral("OK"), buttonPanel());
    OKKnap->setObjectName(QStringLiteral("OKKnap"));
    OKKnap->setGeometry(126, 8, 75, 25);
    OKKnap->setDefault(true);
    connect(OKKnap, &QPushButton::clicked, this, [this] { done(1); });
}

void Tinfform::showMessage(const QString &tekst)
{
    if (Tinfform *box = instance()) {
        // A message raised while the box is already showing one must not be lost.
        if (box->isVisible())
            showMessageDlg(tekst);
        else
            box->execute(tekst);
        return;
    }
    // While this box runs it is the registered instance, so a message raised meanwhile goes to
    // showMessageDlg; its destructor unregisters it.
    Tinfform box(QApplication::activeWindow());
    box.execute(tekst);
}

void showMessageDlg(const QString &tekst)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), withLineBreaks(tekst),
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}
