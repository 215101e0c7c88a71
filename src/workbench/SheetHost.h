#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <memory>

class CurrentDatabase;
class DatabaseServiceRegistry;
class Project;
class QWidget;
class SheetNavigator;
class WarningBar;

// Presents whatever sheet the window's navigator asks for, as one
// window-modal dialog over the window, and sets the destination back to none
// when the dialog closes. A destination without content (no active
// database, no service) presents nothing and is reset at once; a trigger
// without stored SQL shows the trigger sheet's notice, so no sheet is ever
// empty. Every sheet closes with Escape and, but for the import's notice that
// no database is selected, with a button. Setting another destination while
// a sheet shows replaces its content. GUI thread.
class SheetHost : public QObject
{
    Q_OBJECT

public:
    // The fixed size of the trigger's SQL sheet.
    static constexpr int triggerSheetWidth = 800;
    static constexpr int triggerSheetHeight = 500;
    // The least width of the connection forms.
    static constexpr int formMinimumWidth = 600;

    SheetHost(QWidget *window, SheetNavigator &navigator, CurrentDatabase &currentDatabase,
              std::shared_ptr<Project> project, std::shared_ptr<DatabaseServiceRegistry> registry,
              QObject *parent = nullptr);
    ~SheetHost() override;

    // The workbench's warning bar: an import whose sheet was closed before it
    // ended shows its outcome there.
    void setWarningBar(WarningBar *bar);
    [[nodiscard]] WarningBar *warningBar() const;

    // The dialog on screen, or null.
    [[nodiscard]] QDialog *sheet() const noexcept { return m_sheet; }

private:
    void destinationChanged();
    void present(QWidget *content);
    void showTriggerSQL(const QString &trigger);
    void dismissSheet();
    void dismissed();
    // Sets the destination back to none unless another request came since
    // `generation`.
    void resetDestination(quint64 generation);

    QPointer<QWidget> m_window;
    SheetNavigator &m_navigator;
    CurrentDatabase &m_currentDatabase;
    std::shared_ptr<Project> m_project;
    std::weak_ptr<DatabaseServiceRegistry> m_registry;
    QPointer<QDialog> m_sheet;
    QPointer<WarningBar> m_warningBar;
    quint64 m_generation = 0;
};
