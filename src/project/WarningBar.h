#pragma once

#include <QObject>
#include <QString>

// The state of the warning bar above a workbench, shared by the workbench
// frame (which shows it), its main views and the workbench view model (which
// writes it). GUI thread only.
//
// Every assignment of a message, also of the same text, shows the bar for a
// non-empty text and hides it for the empty one, so a warning the user closed
// comes back when it is given again. Setting `show` alone keeps the message.
// Each setter announces its property on every call, changed or not.
class WarningBar : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool show() const noexcept { return m_show; }
    void setShow(bool show);

    [[nodiscard]] const QString &message() const noexcept { return m_message; }
    void setMessage(const QString &message);

signals:
    void showChanged(bool show);
    void messageChanged(const QString &message);

private:
    bool m_show = false;
    QString m_message;
};
