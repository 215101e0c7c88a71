#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

class Project;
class SheetNavigator;

// Offers files dropped on the database list to the add form, one at a time,
// through the window's sheet navigator. When the sheet of an offer closes
// and the project has gained a database meanwhile, the next file is offered;
// when it closes without one (cancelled, or the limit notice was shown), the
// remaining files stay pending and nothing more is offered until the next
// drop. Every drop replaces the pending files and starts over, also a drop
// of the same files. No widgets; GUI thread.
class DroppedFileOffers : public QObject
{
    Q_OBJECT

public:
    DroppedFileOffers(SheetNavigator &navigator, std::shared_ptr<Project> project, QObject *parent = nullptr);

    void offer(QList<QUrl> files);

    // The files not yet added, the one on offer first.
    [[nodiscard]] const QList<QUrl> &pendingFiles() const noexcept { return m_pending; }
    [[nodiscard]] bool isOffering() const noexcept { return m_offering; }

private:
    void offerFirst();
    void destinationChanged();

    SheetNavigator &m_navigator;
    std::shared_ptr<Project> m_project;
    QList<QUrl> m_pending;
    qsizetype m_countAtOffer = 0;
    bool m_offering = false;
};
