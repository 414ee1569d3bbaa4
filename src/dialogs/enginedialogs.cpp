/*
 * Routes what the engine shows and asks to the program's dialogs. DialogsUi implements each
 * EngineUi call: messages and questions go to the information and question boxes, error text to a
 * critical message box, and the confirmations and the conflict question to the program's dialog or
 * one made for the call. Progress and properties go to the program's windows. engineDialogs hands
 * out one DialogsUi for the whole run, and propertiesDialog ties a dialog it makes to the engine's
 * lifetime.
 */
#include "enginedialogs.h"

#include "dialogs/Fil_info.h"
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "dialogs/spmUnit.h"
#include "engine/engineui.h"
#include "engine/owneddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

class DialogsUi : public EngineUi
{
public:
    void inform(const QString &text) override { Tinfform::showMessage(text); }
    void error(const QString &text) override
    {
        QString shown = text;
        // Each '\r' becomes '\n' so the engine's line breaks show as breaks in the box.
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Fejl"), shown, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
    }
    bool ask(const QString &question) override { return Tspform::ask(question); }

    bool confirmCopy(const QString &destination, const QStringList &files, const QStringList &folders) override
    {
        // Stays empty unless a dialog has to be made for this call; it then holds that dialog, so
        // it goes when the function returns.
        std::unique_ptr<Tkopieringsform> egen;
        return programOrOwnDialog(egen)->skalElementerKopieres(destination, files, folders);
    }

    bool confirmDelete(const QStringList &files, const QStringList &folders, bool toRecycleBin) override
    {
        std::unique_ptr<Tkopieringsform> egen;
        return programOrOwnDialog(egen)->skalElementerSlettes(files, folders, toRecycleBin);
    }

    ConflictAnswer askConflict(const QString &folder, const QString &file) override
    {
        std::unique_ptr<TExistsForm> egen;
        TExistsForm *f = programOrOwnDialog(egen);
        f->dirEdit->setText(folder);
        f->filEdit->setText(file);
        f->exec(); // however it is closed, its controls give the answer
        // Read now: a box made for this question is gone when the answer is used.
        const ConflictRule policy = conflictRuleOf(f->resultIndex());
        // The overwrite box counts only when the rule is Ask; with any other rule the second value
        // is false whatever its state.
        return {policy, policy == ConflictRule::Ask && f->checkOverskriv->isChecked()};
    }

    CopyProgressView *copyProgress(QObject *engine) override { return programOrOwnDialog<Tprogressform>(engine); }
    DeleteProgressView *deleteProgress(QObject *engine) override { return programOrOwnDialog<Tdeleteform>(engine); }
    PropertiesView *properties(QObject *engine) override { return propertiesDialog(engine); }
    CopyProgressView *existingCopyProgress() override { return Tprogressform::instance(); }
};

} // namespace

EngineUi *engineDialogs()
{
    // Made on the first call; every later call returns the same object.
    static DialogsUi ui;
    return &ui;
}

Tfilinfoform *propertiesDialog(QObject *engine)
{
    if (Tfilinfoform *form = Tfilinfoform::instance())
        return form;
    auto *form = new Tfilinfoform(QApplication::activeWindow());
    // Deleted when engine goes. The form is the connection's context, so the connection drops if
    // the active window deletes the form first. With no active window the form has no parent, and
    // only this frees it.
    QObject::connect(engine, &QObject::destroyed, form, [form] { delete form; });
    return form;
}
