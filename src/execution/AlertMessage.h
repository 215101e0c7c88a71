#pragma once

#include "AlertButton.h"

#include <QString>
#include <QUuid>

// An alert a view model asks its view to present: title, message and two
// buttons, with a new identity per instance.
class AlertMessage {
public:
    AlertMessage(QString title, QString message, AlertButton primaryButton, AlertButton secondaryButton)
        : id_(QUuid::createUuid()), title_(std::move(title)), message_(std::move(message)),
          primaryButton_(std::move(primaryButton)), secondaryButton_(std::move(secondaryButton))
    {
    }

    [[nodiscard]] const QUuid &id() const noexcept { return id_; }
    [[nodiscard]] const QString &title() const noexcept { return title_; }
    [[nodiscard]] const QString &message() const noexcept { return message_; }
    [[nodiscard]] const AlertButton &primaryButton() const noexcept { return primaryButton_; }
    [[nodiscard]] const AlertButton &secondaryButton() const noexcept { return secondaryButton_; }

private:
    QUuid id_;
    QString title_;
    QString message_;
    AlertButton primaryButton_;
    AlertButton secondaryButton_;
};
