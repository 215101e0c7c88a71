#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Keeps a top-level window's frame in the settings under a fixed name: the
// frame saved last is restored when the autosave is made (else the window
// keeps its size and is centred), and the frame is saved whenever the window
// is hidden or closed. Owned by the window. GUI thread.
class WindowFrameAutosave : public QObject
{
    Q_OBJECT

public:
    WindowFrameAutosave(QWidget &window, QString name);

    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    // The settings key the frame lives under.
    [[nodiscard]] static QString settingsKey(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();

    QWidget &m_window;
    QString m_name;
};
