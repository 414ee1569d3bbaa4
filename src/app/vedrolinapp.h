#pragma once
// The program's application object: an exception that no command caught ends in notify(),
// is reported in Danish, and the event loop goes on instead of the program ending.
#include <QApplication>
#include <QString>

#include <functional>

// The Danish text for an exception no command caught; what is its own text, empty if unknown.
QString unexpectedErrorText(const QString &what);

class VedrolinApplication : public QApplication
{
public:
    VedrolinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the report; a message box unless replaced.
    std::function<void(const QString &)> onReport;

private:
    void report(const QString &text);
    bool m_reporting = false;
};
