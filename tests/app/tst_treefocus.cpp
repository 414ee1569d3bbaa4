// The two trees of an explorer window show which of them has the keyboard: in every
// visual style the tree without the focus paints its selection muted, and the tree with it
// frames its current node.
#include "app/styles.h"
#include "explorer/strukturview.h"

#include <QHBoxLayout>
#include <QtTest>

namespace {

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

class TestTreeFocus : public QObject
{
    Q_OBJECT
private slots:
    void theTreeWithoutTheFocusShowsItsSelectionMuted()
    {
        QWidget vindue;
        auto *l = new QHBoxLayout(&vindue);
        StrukturView *trae[2] = {new StrukturView(&vindue), new StrukturView(&vindue)};
        for (StrukturView *t : trae) {
            for (const char *navn : {"Dokumenter", "Musik", "Billeder"})
                t->addTopLevelItem(new QTreeWidgetItem(QStringList(QString::fromLatin1(navn))));
            t->setCurrentItem(t->topLevelItem(1));
            l->addWidget(t);
        }
        vindue.resize(500, 200);
        vindue.show();
        vindue.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&vindue));
        const QStringList stile = visualStyleNames();
        QVERIFY(!stile.isEmpty());
        for (const QString &stil : stile) {
            QVERIFY(applyVisualStyle(stil));
            for (int med = 0; med < 2; ++med) {
                trae[med]->setFocus();
                QTRY_VERIFY(trae[med]->hasFocus());
                const QColor markering = trae[med]->palette().color(QPalette::Active, QPalette::Highlight);
                const QColor base = trae[med]->palette().color(QPalette::Active, QPalette::Base);
                QColor farve[2];
                for (int i = 0; i < 2; ++i) {
                    const QRect node = trae[i]->visualItemRect(trae[i]->currentItem());
                    const QImage billede = trae[i]->viewport()->grab().toImage();
                    // Inside the row, away from its frame and its text.
                    farve[i] = billede.pixelColor(node.right() - 8, node.center().y());
                    if (i == med) {
                        // The frame stands out against the selection it surrounds.
                        const QColor kant = billede.pixelColor(node.right() - 1, node.center().y());
                        QVERIFY2(distance(kant, farve[i]) > 60, qPrintable(stil + QStringLiteral(": no focus frame")));
                    }
                }
                const QColor fokus = farve[med], uden = farve[1 - med];
                QVERIFY2(distance(fokus, markering) < 30,
                         qPrintable(stil + QStringLiteral(": the focused tree's selection ") + fokus.name()
                                    + QStringLiteral(" is not ") + markering.name()));
                // Muted: clearly apart from the strong colour, and nearer the background.
                QVERIFY2(distance(uden, markering) > 80 && distance(uden, base) < distance(markering, base),
                         qPrintable(stil + QStringLiteral(": the other tree paints ") + uden.name()));
                QVERIFY2(distance(uden, base) > 20,
                         qPrintable(stil + QStringLiteral(": the other tree's selection is gone")));
            }
        }
    }
};

QTEST_MAIN(TestTreeFocus)
#include "tst_treefocus.moc"
