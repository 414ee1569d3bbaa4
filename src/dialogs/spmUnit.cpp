/*
 * Builds the yes/no question box on TMessageFrame, adding "Nej" and "Ja" buttons that end it with
 * 2 and 1. It registers itself through Singleton so that ask() can reach it. ask() is the way to
 * put a question: it uses the registered box, or a temporary one when there is none.
 */
#include "spmUnit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

Tspform::Tspform(QWidget *parent) : TMessageFrame(parent, QStringLiteral("Spørgsmål"), 11), Singleton<Tspform>(this)
{
    setObjectName(QStringLiteral("spform"));
    textLabel = messageLabel();
    textLabel->setObjectName(QStringLiteral("textLabel"));

    nejKnap = new QPushButton(QStringLiteral("Nej"), buttonPanel());
    nejKnap->setObjectName(QStringLiteral("nejKnap"));
    nejKnap->setGeometry(86, 8, 75, 25);
    connect(nejKnap, &QPushButton::clicked, this, [this] { done(2); });

    jaKnap = new QPushButton(QStringLiteral("Ja"), buttonPanel());
    jaKnap->setObjectName(QStringLiteral("jaKnap"));
    jaKnap->setGeometry(166, 8, 75, 25);
    connect(jaKnap, &QPushButton::clicked, this, [this] { done(1); });
}

void Tspform::showEvent(QShowEvent *event)
{
    TMessageFrame::showEvent(event);
    // The questions guard deletions and lost edits: a stray Enter must answer no.
    nejKnap->setFocus();
}

bool Tspform::ask(const QString &tekst)
{
    if (Tspform *box = instance())
        return !box->isVisible() && box->execute(tekst) == 1;
    // With no registered box, one is made on the stack under the active window and destroyed when
    // the answer returns.
    Tspform box(QApplication::activeWindow());
    return box.execute(tekst) == 1;
}
