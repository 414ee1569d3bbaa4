// Qt's own texts are Danish once its translations are installed.
#include "app/qttranslations.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void standardButtonsSpeakDanish();
};

void TestQtTranslations::standardButtonsSpeakDanish()
{
    // If qtbase_da.qm is missing, installQtTranslations must report failure, and the test skips
    // rather than fails.
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_da.qm"_s;
    if (!QFileInfo::exists(file)) {
        QVERIFY(!installQtTranslations(*QCoreApplication::instance()));
        QSKIP("qtbase_da.qm is not installed");
    }
    QVERIFY(installQtTranslations(*QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    // remove(u'&') drops the mnemonic marker, so where the accelerator sits does not matter.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Annuller"_s);
    QCOMPARE(box.button(QDialogButtonBox::Close)->text().remove(u'&'), u"Luk"_s);
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
