/*
 * Checks which changes to a project are announced, and to whom. The fixture counts
 * `projectDidChange` posts from the shared notification center, while signal spies count the Qt
 * signals of single objects, so the tests can separate a project-wide change from a local one.
 * Further tests cover equality and deep copies of databases, on which the change detection rests,
 * and the starting state of the window objects.
 */
#include "database_service/NotificationCenter.h"
#include "project/AppNotifications.h"
#include "project/CurrentDatabase.h"
#include "project/Database.h"
#include "project/DocumentViewModel.h"
#include "project/Project.h"

#include "support/DocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using documents_test::makeContext;

class ProjectTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { documents_test::ensureApplication(); }

    void SetUp() override
    {
        // Runs before the test body, so posts made while a project is being constructed would be
        // counted too.
        observer = NotificationCenter::instance().observe(AppNotifications::projectDidChange, nullptr,
                                                          [this](const Notification &n) {
                                                              ++posts;
                                                              EXPECT_TRUE(n.userInfo.isEmpty());
                                                              EXPECT_EQ(n.object, nullptr);
                                                          });
    }

    // Each call creates a tab with a new id, so even two databases of the same name would differ.
    static std::shared_ptr<Database> database(const QString &name)
    {
        auto db = std::make_shared<Database>(makeContext("/tmp/" + name, name));
        db->appendEditor(std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL")));
        return db;
    }

    int posts = 0;
    // Declared after `posts`, so it is destroyed first, while the counter its callback uses still
    // exists.
    NotificationObserver observer;
};

TEST_F(ProjectTest, postsOnlyWhenTheListReallyChanges)
{
    const auto a = database("a.db");
    const auto b = database("b.db");
    Project project({a}, ProjectMetaInformation{});
    EXPECT_EQ(posts, 0); // making a project never posts
    QSignalSpy assigned(&project, &Project::databasesChanged);

    project.setDatabases({a});
    EXPECT_EQ(posts, 0);
    // The comparison is by value: a list of other objects with equal content is no change.
    project.setDatabases({a->deepCopy()}); // equal elements, other objects
    EXPECT_EQ(posts, 0);
    project.modifyDatabases([](DatabaseList &) {});
    EXPECT_EQ(posts, 0);

    project.appendDatabase(b);
    EXPECT_EQ(posts, 1);
    project.modifyDatabases([](DatabaseList &list) {
        // Traced from [a, b]: the swap gives [b, a], `removeLast` leaves [b], and the append makes
        // [b, b]. The list is compared once, after the whole edit, so this is one post.
        std::swap(list[0], list[1]);
        list.removeLast();
        list.append(list.first()); // several edits, one change
    });
    EXPECT_EQ(posts, 2);
    project.setDatabases({});
    EXPECT_EQ(posts, 3);
    // The signal follows every assignment, changed or not: three without a change plus three with
    // one make 6, against only 3 posts.
    EXPECT_EQ(assigned.count(), 6);
}

TEST_F(ProjectTest, editingADatabaseInPlaceNotifiesItsObserversOnly)
{
    const auto a = database("a.db");
    Project project({a});
    QSignalSpy contextChanged(a.get(), &Database::databaseContextChanged);
    QSignalSpy editorsChanged(a.get(), &Database::editorsChanged);

    a->setDatabaseContext(makeContext("/tmp/other.db", "other"));
    const auto tab = std::make_shared<SQLEditorContent>(QUuid::createUuid(), QStringLiteral("SQL 2"));
    a->appendEditor(tab);
    EXPECT_TRUE(a->removeEditor(tab->id()));
    // The tab is already gone, so the call returns false and emits nothing. That leaves two
    // `editorsChanged` signals, one for the append and one for the first removal.
    EXPECT_FALSE(a->removeEditor(tab->id()));
    EXPECT_EQ(contextChanged.count(), 1);
    EXPECT_EQ(editorsChanged.count(), 2);
    // The project still holds the same database object, so edits inside it do not count as a
    // change of the list.
    EXPECT_EQ(posts, 0);
    // The id is read after the context was replaced, and the lookup must still find the very same
    // object.
    EXPECT_EQ(project.database(a->id()), a);
    EXPECT_EQ(project.database(DatabaseID::create()), nullptr);
}

TEST_F(ProjectTest, databaseEqualityAndDeepCopy)
{
    const auto a = database("a.db");
    a->editors().first()->setSql(QStringLiteral("SELECT 1"));
    const auto copy = a->deepCopy();
    EXPECT_EQ(*copy, *a);
    // Equal by value but separate objects: a shared context or tab would let edits of the copy
    // reach the original.
    EXPECT_NE(copy->databaseContext().get(), a->databaseContext().get());
    EXPECT_NE(copy->editors().first().get(), a->editors().first().get());

    copy->editors().first()->setSql(QStringLiteral("SELECT 2"));
    EXPECT_FALSE(*copy == *a);
    EXPECT_EQ(a->editors().first()->sql(), QStringLiteral("SELECT 1"));

    // Each variation starts from its own copy, so exactly one difference, first the name and then
    // the tabs, has to break equality.
    const auto renamed = a->deepCopy();
    renamed->databaseContext()->setName(QStringLiteral("renamed"));
    EXPECT_FALSE(*renamed == *a);
    const auto fewerTabs = a->deepCopy();
    fewerTabs->setEditors({});
    EXPECT_FALSE(*fewerTabs == *a);
}

TEST_F(ProjectTest, windowStateObjectsStartEmpty)
{
    CurrentDatabase current;
    EXPECT_EQ(current.activeDatabase(), nullptr);
    QSignalSpy activeChanged(&current, &CurrentDatabase::activeDatabaseChanged);
    current.setActiveDatabase(database("a.db"));
    EXPECT_EQ(activeChanged.count(), 1);

    DocumentViewModel documents;
    EXPECT_FALSE(documents.hasOpenProjectWindow());
    documents.setHasOpenProjectWindow(true);
    EXPECT_TRUE(documents.hasOpenProjectWindow());

    const ProjectMetaInformation first;
    const ProjectMetaInformation second;
    EXPECT_TRUE(first.name.isEmpty());
    EXPECT_FALSE(first.id.isNull());
    // Default construction hands out a new id each time, so two unnamed projects stay
    // distinguishable.
    EXPECT_NE(first.id, second.id);
}
