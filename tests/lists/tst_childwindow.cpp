// A child window of the main window: the hints of its controls go to the main window, and
// its activation step runs when it comes to the front, not when a control inside is focused.
#include "lists/childwindow.h"

#include <QLineEdit>
#include <QStatusTipEvent>
#include <QtTest>

namespace {

class Child : public ChildWindow
{
public:
    QStringList hints;
    int activations = 0;

protected:
    void showHint(const QString &hint) override { hints << hint; }
    void activated() override { ++activations; }
};

} // namespace

class TestChildWindow : public QObject
{
    Q_OBJECT
private slots:
    void hintsAndActivation()
    {
        QWidget outer; // the MDI area it is shown in
        Child child;
        auto *edit = new QLineEdit(&child);
        QStatusTipEvent tip(QStringLiteral("Opret en ny mappe: Ctrl+M"));
        QVERIFY(QApplication::sendEvent(edit, &tip));
        QCOMPARE(child.hints, QStringList{"Opret en ny mappe: Ctrl+M"});

        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&child, &activate);
        QCOMPARE(child.activations, 1);
        // Inside another window it is no window of its own: the MDI area reports its activation.
        child.setParent(&outer);
        QApplication::sendEvent(&child, &activate);
        QCOMPARE(child.activations, 1);
    }
};

QTEST_MAIN(TestChildWindow)
#include "tst_childwindow.moc"
