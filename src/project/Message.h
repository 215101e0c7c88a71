#pragma once

#include <QString>
#include <QUuid>

#include <utility>

// A user-visible message: the results areas, logs and status bars show it.
// Each view decides how a type looks.
struct Message
{
    enum class MessageType {
        default_, // an ordinary message (the underscore stands for the keyword)
        error,    // a failure
    };

    QUuid id = QUuid::createUuid();
    QString content;
    MessageType type = MessageType::default_;

    Message() = default;
    explicit Message(QString text, MessageType messageType = MessageType::default_)
        : content(std::move(text))
        , type(messageType)
    {
    }

    friend bool operator==(const Message &, const Message &) = default;
};
