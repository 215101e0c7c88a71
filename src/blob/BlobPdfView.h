#pragma once

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QPdfDocument;
class QPdfView;

// The PDF preview of a BLOB: its pages scaled to the view, one below the
// other. Bytes that are no readable PDF show "Preview not available" and
// announce loadingFailed(), as an image that cannot be decoded does.
// GUI thread.
class BlobPdfView : public QWidget
{
    Q_OBJECT

public:
    explicit BlobPdfView(QByteArray data, QWidget *parent = nullptr);
    ~BlobPdfView() override;

    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QPdfView *pdfView() const { return m_view; }
    // Whether the bytes could not be read as PDF.
    [[nodiscard]] bool isUnavailable() const;

signals:
    void loadingFailed();

private:
    void showStatus();

    QByteArray m_data;
    QBuffer *m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
    QWidget *m_unavailable = nullptr;
    // False until the one who made this view could connect to it.
    bool m_announcing = false;
};
