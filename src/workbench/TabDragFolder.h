#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

// The folder that the SQL of dragged editor tabs is written into: private to
// this process (mode 0700, made afresh under XDG_RUNTIME_DIR when that is
// usable, else under the temporary folder) and removed with everything in it
// when its object goes. The program's folder lives as long as the
// application object, so it goes on quit. GUI thread.
class TabDragFolder : public QObject
{
    Q_OBJECT

public:
    explicit TabDragFolder(QObject *parent = nullptr);

    // The program's folder, made on first use.
    [[nodiscard]] static TabDragFolder &shared();

    // Empty when the folder could not be made.
    [[nodiscard]] QString path() const;

private:
    QTemporaryDir m_folder;
};
