#pragma once
// The error an engine operation raises instead of returning; its caller shows the text.
#include <QString>
#include <stdexcept>

class EngineError : public std::runtime_error
{
public:
    explicit EngineError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
