#pragma once

#include <QObject>

// Whether a project window is open; the menus read it to enable their items.
// False when created; GUI thread.
class DocumentViewModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool hasOpenProjectWindow() const noexcept { return m_hasOpenProjectWindow; }
    void setHasOpenProjectWindow(bool open);

signals:
    void hasOpenProjectWindowChanged(bool open);

private:
    bool m_hasOpenProjectWindow = false;
};
