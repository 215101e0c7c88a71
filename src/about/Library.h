#pragma once

#include "License.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

// One library the program is built on, as the About window lists it. The
// id is drawn once, when the entry is made, and names it in lists.
struct Library
{
    QUuid id;
    QString name;
    QString creator;
    std::optional<QUrl> url;
    License license;

    [[nodiscard]] static Library make(QString name, QString creator, std::optional<QUrl> url, License license)
    {
        return {QUuid::createUuid(), std::move(name), std::move(creator), std::move(url), std::move(license)};
    }
};
