#pragma once

#include "Library.h"

#include <QWidget>

#include <functional>

// One entry of the About window's library list: a scroll symbol, the
// library's name and maker, its project page and its licence.
class LibraryView : public QWidget
{
    Q_OBJECT

public:
    LibraryView(const Library &library, std::function<void(const QString &name, const QString &text)> showLicenseText,
                QWidget *parent = nullptr);
};
