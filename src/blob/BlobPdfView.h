#pragma once

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;

// The PDF preview of a BLOB: its pages scaled to the view, one below the
// other. Bytes that are no readable PDF leave the view without a document.
// GUI thread.
class BlobPdfView : public QWidget
{
    Q_OBJECT

public:
    explicit BlobPdfView(QByteArray data, QWidget *parent = nullptr);

    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QPdfView *pdfView() const { return m_view; }

private:
    QByteArray m_data;
    QBuffer *m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
};
