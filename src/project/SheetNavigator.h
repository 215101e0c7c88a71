#pragma once

#include "Database.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

// The router of one project window's modal sheets: a view asks for a sheet by
// setting the destination; the window's sheet host presents it and sets the
// destination back to none when the sheet goes away. None when created. One
// per window; GUI thread.
class SheetNavigator : public QObject
{
    Q_OBJECT

public:
    // The sheets a window can show, in their declaration order.
    enum class Kind {
        populateTableView,     // no content
        standaloneQueryResult, // the content of the table `name`
        showTriggerSQL,        // the SQL of the trigger `name`
        showEditDatabaseForm,  // the connection form of `database`
        none,
        showAddDatabaseForm, // the add form, or the notice once the project is full
        importData,          // importing a SQL file into the current database
    };

    struct Destination
    {
        Kind kind = Kind::none;
        QString name;                       // table or trigger name (populateTableView: optional)
        std::shared_ptr<Database> database; // showEditDatabaseForm
        QUrl fileToOpen;                    // showAddDatabaseForm: the file the form starts with, if any

        [[nodiscard]] static Destination populateTableView(QString name = {}) { return {Kind::populateTableView, std::move(name), {}, {}}; }
        [[nodiscard]] static Destination standaloneQueryResult(QString table) { return {Kind::standaloneQueryResult, std::move(table), {}, {}}; }
        [[nodiscard]] static Destination showTriggerSQL(QString trigger) { return {Kind::showTriggerSQL, std::move(trigger), {}, {}}; }
        [[nodiscard]] static Destination showEditDatabaseForm(std::shared_ptr<Database> database) { return {Kind::showEditDatabaseForm, {}, std::move(database), {}}; }
        [[nodiscard]] static Destination none() { return {}; }
        [[nodiscard]] static Destination showAddDatabaseForm(QUrl file = {}) { return {Kind::showAddDatabaseForm, {}, {}, std::move(file)}; }
        [[nodiscard]] static Destination importData() { return {Kind::importData, {}, {}, {}}; }

        friend bool operator==(const Destination &, const Destination &) = default;
    };

    using QObject::QObject;

    [[nodiscard]] const Destination &sheetDestination() const noexcept { return m_destination; }
    // Announces only a destination that differs from the current one.
    void setSheetDestination(Destination destination);

signals:
    void sheetDestinationChanged();

private:
    Destination m_destination;
};
