#pragma once

#include "BlobViewModel.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QVBoxLayout;

// The content of a BLOB viewer window: the segment picker ("Preview" for
// images and PDFs, "Hex", "Export") above the selected segment. Choosing a
// segment makes its view afresh. GUI thread.
class BlobView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pickerWidth = 200;
    static constexpr int minimumContentWidth = 600;
    static constexpr int minimumContentHeight = 500;

    BlobView(QByteArray bytes, std::optional<MimeType> mime,
             BlobViewModel::ViewSelection selectedView = BlobViewModel::ViewSelection::preview,
             QWidget *parent = nullptr);

    [[nodiscard]] BlobViewModel *viewModel() const { return m_viewModel; }
    // The view of the selected segment.
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] QAbstractButton *segmentButton(BlobViewModel::ViewSelection selection) const;

private:
    void showSelectedView();
    [[nodiscard]] QWidget *makePreview();

    BlobViewModel *m_viewModel;
    QButtonGroup *m_segments;
    QVBoxLayout *m_stack;
    QWidget *m_content = nullptr;
};
