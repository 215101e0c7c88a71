/*
 * Shows one view at a time under a divider and replaces it when the inspector state or the data
 * flag changes. Both setters store the new value and then call refresh(), which chooses, builds
 * and swaps in the view.
 */
#include "DatabaseWorkbenchSidebarRight.h"

#include "ResultMeta.h"
#include "ResultMetaBlob.h"
#include "ResultsTexts.h"

#include "widgets/Divider.h"
#include "widgets/PlaceholderView.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int placeholderIconSize = 70;

} // namespace

DatabaseWorkbenchSidebarRight::DatabaseWorkbenchSidebarRight(InspectorState showInspector, bool hasData,
                                                             QWidget *parent)
    : QWidget(parent), m_state(std::move(showInspector)), m_hasData(hasData), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("inspector"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addSpacing(topSpace);
    m_layout->addWidget(divider(QFrame::HLine, this));
    refresh();
}

void DatabaseWorkbenchSidebarRight::setShowInspector(const InspectorState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    refresh();
}

void DatabaseWorkbenchSidebarRight::setHasData(bool hasData)
{
    if (hasData == m_hasData)
        return;
    m_hasData = hasData;
    refresh();
}

void DatabaseWorkbenchSidebarRight::refresh()
{
    QWidget *content = nullptr;
    // Without data the placeholder wins even over cell content. The state is kept, so the cell
    // shows again once the flag returns.
    if (!m_hasData || m_state.kind() != InspectorState::Kind::cellContent) {
        auto *placeholder = new PlaceholderView(std::nullopt, ResultsTexts::noData, std::nullopt,
                                                placeholderIconSize, QWIDGETSIZE_MAX, this);
        placeholder->setObjectName(QStringLiteral("inspector-no-data"));
        content = placeholder;
    } else if (m_state.type() == RowFieldType::blob && m_state.bytes()) {
        // The branch condition has made sure that there are bytes to dereference; a BLOB without
        // them gets the plain text view.
        content = new ResultMetaBlob(m_state.text(), *m_state.bytes(), this);
    } else {
        content = new ResultMeta(m_state.text(), this);
    }
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        // Deletion waits for the event loop, so a handler of the old view that led here can still
        // finish. Until then the view remains a child of this widget, which is why it is hidden.
        m_content->deleteLater();
    }
    m_content = content;
    m_layout->addWidget(m_content, 1);
}
