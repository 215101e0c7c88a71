#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The image preview of a BLOB. It shows a spinner while the bytes are
// decoded on a worker thread, then the image scaled to fit with its caption
// (pixel size and byte count). Bytes that no image reader can decode show
// "Preview not available" and announce decodingFailed(). A view that goes
// away before its decoding ends drops the result. GUI thread.
class BlobImageView : public QWidget
{
    Q_OBJECT

public:
    explicit BlobImageView(QByteArray data, QWidget *parent = nullptr);

    [[nodiscard]] bool isDecoding() const { return m_decoding; }
    // The caption under the decoded image, or the empty text.
    [[nodiscard]] QString caption() const;

    [[nodiscard]] static QString unavailableText();
    // "<width>x<height>px - Size: <byte count>".
    [[nodiscard]] static QString captionText(QSize pixels, qint64 byteCount);

signals:
    void decodingFailed();

private:
    void showImage(const QImage &image);
    void clear();

    QByteArray m_data;
    QVBoxLayout *m_stack;
    QLabel *m_caption = nullptr;
    bool m_decoding = true;
};
