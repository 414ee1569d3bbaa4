#pragma once
// The question box: every yes/no question of the program. "Ja" gives 1; "Nej", Escape
// and the title-bar close button give 2.
#include "dialogs/infUnit.h"
#include "dialogs/singleton.h"

class QLabel;
class QPushButton;

class Tspform : public TMessageFrame, public Singleton<Tspform>
{
    Q_OBJECT
public:
    explicit Tspform(QWidget *parent = nullptr);

    QLabel *textLabel = nullptr;
    QPushButton *jaKnap = nullptr;
    QPushButton *nejKnap = nullptr;

    // Asks in the program's question box; true only for "Ja". Without the program's box
    // (a window used on its own) a temporary one asks.
    static bool ask(const QString &tekst);

protected:
    void showEvent(QShowEvent *event) override;
};
