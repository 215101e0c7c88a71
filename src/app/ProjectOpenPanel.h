#pragma once

#include <QFileDialog>
#include <QUrl>

#include <optional>

// The Open Project panel. A project package is a folder, but the user
// chooses it as one item: entering a ".pelorax" folder (double-click, Open
// or a typed path) chooses the package instead of showing its entries.
class ProjectOpenPanel : public QFileDialog
{
    Q_OBJECT

public:
    explicit ProjectOpenPanel(QWidget *parent, const QString &directory);

    // The package chosen when the panel was accepted.
    [[nodiscard]] std::optional<QUrl> chosenPackage() const;

protected:
    void accept() override;

private:
    // Chooses `directory` and closes the panel when it is a package.
    bool choosePackage(const QString &directory);
    void directoryWasEntered(const QString &directory);

    std::optional<QUrl> m_package;
};
