/*
 * Drives the blob viewer's widgets with clicks and key events on blobs made in memory, and checks
 * which pane opens and what it shows. The detected type decides whether a blob starts on its
 * preview or on the hex dump; a preview that turns out to be unreadable switches to hex later.
 * Decoding and loading finish after the view is made, so those tests wait for a state before
 * checking it. Painting is forced with grab where the number of formatted lines matters.
 */
#include "blob/BlobExportView.h"
#include "blob/BlobHexView.h"
#include "blob/BlobImageView.h"
#include "blob/BlobPdfView.h"
#include "blob/BlobView.h"
#include "blob/BlobViewerWindow.h"
#include "blob/MimeDetection.h"
#include "blob/OpenBlobViewerWindow.h"
#include "common/TestApplication.h"
#include "project/ByteCountFormat.h"
#include "widgets/PlaceholderView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Selection = BlobViewModel::ViewSelection;

// Encodes a picture of a single colour. If Qt has no writer for the format, nothing is written and
// the result is empty, which the TIFF and WebP test uses to detect a missing plugin.
QByteArray imageBytes(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pngBytes(int width, int height)
{
    return imageBytes(width, height);
}

QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer, which completes the PDF. The bytes
        // must not be returned before that, or the document would lack its end.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("A BLOB as a PDF"));
    }
    return bytes;
}

const QByteArray zipBytes = QByteArray("PK\x03\x04", 4) + QByteArray(60, '\x01');

// Builds the view with the type detected from the bytes, as most tests need it, and shows it at a
// fixed size. The caller owns the view.
std::unique_ptr<BlobView> viewOf(const QByteArray &bytes)
{
    auto view = std::make_unique<BlobView>(bytes, MimeDetection::detect(bytes));
    view->resize(640, 540);
    view->show();
    return view;
}

// Lists the labels in the fixed order preview, hex, export. A segment that the view does not offer
// has a null button and is left out.
QList<QString> segmentLabels(const BlobView &view)
{
    QList<QString> labels;
    for (const Selection selection : {Selection::preview, Selection::hex, Selection::export_})
        if (QAbstractButton *button = view.segmentButton(selection))
            labels.append(button->text());
    return labels;
}

class BlobViewTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_support::ensureApplication<QApplication>("BlobViewTest"); }
    // Runs what a test left in the event queue, such as deferred deletes, so that it does not
    // carry over into the next test.
    void TearDown() override { test_support::drainEvents(); }
};

} // namespace

TEST_F(BlobViewTest, aPngOpensOnItsPreviewWithACaption)
{
    const QByteArray png = pngBytes(640, 480);
    BlobViewerWindow *window = openBlobViewerWindow(png);
    // Takes ownership of the returned window, so that it is destroyed even when an ASSERT leaves
    // the test early.
    std::unique_ptr<BlobViewerWindow> owned(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Blob Viewer"));
    EXPECT_EQ(window->accessibleName(), QStringLiteral("Blob Viewer"));
    EXPECT_EQ(window->objectName(), QStringLiteral("window.blob.view"));

    BlobView *view = window->blobView();
    EXPECT_EQ(segmentLabels(*view), (QList<QString>{"Preview", "Hex", "Export"}));
    EXPECT_EQ(view->viewModel()->selectedView(), Selection::preview);
    auto *image = qobject_cast<BlobImageView *>(view->content());
    ASSERT_TRUE(image);
    // The image is decoded in the background and the caption needs its dimensions, so it is read
    // only after decoding has ended. The size in it is that of the encoded bytes, not of the
    // decoded pixels.
    ASSERT_TRUE(test_support::waitFor([&] { return !image->isDecoding(); }));
    EXPECT_EQ(image->caption(), QStringLiteral("640x480px - Size: ") + formatFileByteCount(png.size()));
}

// TIFF and WebP come from Qt's extra image format plugins, which
// tools/install-deps installs.
TEST_F(BlobViewTest, tiffAndWebpShowTheirPreview)
{
    for (const char *format : {"TIFF", "WEBP"}) {
        const QByteArray bytes = imageBytes(64, 48, format);
        ASSERT_FALSE(bytes.isEmpty()) << format << " cannot be written: its image plugin is missing";
        const auto view = viewOf(bytes);
        EXPECT_EQ(view->viewModel()->selectedView(), Selection::preview) << format;
        auto *image = qobject_cast<BlobImageView *>(view->content());
        ASSERT_TRUE(image) << format;
        ASSERT_TRUE(test_support::waitFor([&] { return !image->isDecoding(); })) << format;
        EXPECT_EQ(image->caption(), QStringLiteral("64x48px - Size: ") + formatFileByteCount(bytes.size())) << format;
    }
}

// Like an image that cannot be decoded, a PDF that cannot be read says so
// rather than leaving a blank pane.
TEST_F(BlobViewTest, aPdfThatCannotBeReadSaysPreviewNotAvailable)
{
    // The header alone is enough for the bytes to be detected as a PDF; the filler after it makes
    // loading fail.
    const QByteArray bytes = QByteArray("%PDF-1.7\n") + QByteArray(200, 'x');
    BlobPdfView pdf(bytes);
    ASSERT_TRUE(test_support::waitFor([&] { return pdf.isUnavailable(); }));
    auto *placeholder = pdf.findChild<PlaceholderView *>();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->title(), QStringLiteral("Preview not available"));

    // Inside the whole viewer the same bytes first move the selection to hex. Choosing the preview
    // again by hand must show the placeholder at once.
    const auto view = viewOf(bytes);
    ASSERT_TRUE(test_support::waitFor([&] { return view->viewModel()->selectedView() == Selection::hex; }));
    view->segmentButton(Selection::preview)->click();
    placeholder = qobject_cast<PlaceholderView *>(view->content());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->title(), QStringLiteral("Preview not available"));
}

TEST_F(BlobViewTest, aZipHasNoPreviewAndOpensOnHex)
{
    const auto view = viewOf(zipBytes);
    EXPECT_EQ(segmentLabels(*view), (QList<QString>{"Hex", "Export"}));
    EXPECT_EQ(view->viewModel()->selectedView(), Selection::hex);
    EXPECT_TRUE(qobject_cast<BlobHexView *>(view->content()));
    EXPECT_TRUE(view->segmentButton(Selection::hex)->isChecked());
}

TEST_F(BlobViewTest, heicAndEmptyBlobsOpenOnHex)
{
    // A HEIC file is an image, but it opens on the hex dump all the same.
    const auto heic = viewOf(QByteArray("\0\0\0\x1c" "ftypheic", 12));
    EXPECT_EQ(heic->viewModel()->selectedView(), Selection::hex);
    const auto empty = viewOf({});
    EXPECT_EQ(segmentLabels(*empty), (QList<QString>{"Hex", "Export"}));
    auto *hex = qobject_cast<BlobHexView *>(empty->content());
    ASSERT_TRUE(hex);
    // An empty blob has no lines at all, not one blank line.
    EXPECT_EQ(hex->lineCount(), 0);
}

TEST_F(BlobViewTest, aPdfOpensOnItsPages)
{
    const auto view = viewOf(pdfBytes());
    EXPECT_EQ(view->viewModel()->selectedView(), Selection::preview);
    auto *pdf = qobject_cast<BlobPdfView *>(view->content());
    ASSERT_TRUE(pdf);
    // The document may still be loading when the view appears, so the page count is waited for.
    EXPECT_TRUE(test_support::waitFor([&] { return pdf->pageCount() == 1; }));
}

TEST_F(BlobViewTest, anImageThatCannotBeDecodedFallsBackToHex)
{
    // Detected as a bitmap by its two-byte signature, but no bitmap at all.
    const QByteArray bytes = QByteArray("BM") + QByteArray(40, '\x07');
    const auto view = viewOf(bytes);
    // The first choice rests on the signature alone, so the preview must be selected before
    // decoding fails and the view falls back.
    ASSERT_EQ(view->viewModel()->selectedView(), Selection::preview);
    ASSERT_TRUE(test_support::waitFor([&] { return view->viewModel()->selectedView() == Selection::hex; }));
    EXPECT_TRUE(qobject_cast<BlobHexView *>(view->content()));
    EXPECT_TRUE(view->segmentButton(Selection::hex)->isChecked());

    // The fallback happens once: a user who returns to the preview stays there and sees the
    // placeholder, and is not sent back to hex.
    view->segmentButton(Selection::preview)->click();
    auto *placeholder = qobject_cast<PlaceholderView *>(view->content());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->title(), QStringLiteral("Preview not available"));
}

TEST_F(BlobViewTest, choosingASegmentMakesItsViewAfresh)
{
    const auto view = viewOf(zipBytes);
    // Kept only to compare addresses; nothing is read through it after the switch.
    QWidget *firstHex = view->content();
    view->segmentButton(Selection::export_)->click();
    EXPECT_TRUE(qobject_cast<BlobExportView *>(view->content()));
    view->segmentButton(Selection::hex)->click();
    EXPECT_TRUE(qobject_cast<BlobHexView *>(view->content()));
    EXPECT_NE(view->content(), firstHex);
}

TEST_F(BlobViewTest, theHexViewOfALargeBlobFormatsOnlyTheLinesOnScreen)
{
    const QByteArray large(32 * 1024 * 1024, '\x42');
    BlobHexView view(large);
    view.resize(600, 400);
    view.show();
    // Renders the widget at once, so the counters checked below reflect a completed paint without
    // waiting for the event loop.
    view.grab();
    // At 16 bytes a line, 32 MiB make 2,097,152 lines. Formatting them all would be slow and take
    // far more memory than the blob, hence the bound of 100 below.
    ASSERT_EQ(view.lineCount(), 2 * 1024 * 1024);
    EXPECT_GT(view.visibleLineCount(), 0);
    EXPECT_LT(view.formattedLineCount(), 100);

    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.grab();
    // At the bottom of the scroll range the last visible line must be the last line of the dump,
    // with no empty space counted after it.
    EXPECT_EQ(view.firstVisibleLine() + view.visibleLineCount(), view.lineCount());
    // Twice the first bound, which leaves room for the lines of both paints.
    EXPECT_LT(view.formattedLineCount(), 200);
}

TEST_F(BlobViewTest, hexSelectionCopiesTheDumpLines)
{
    BlobHexView view(QByteArray("ABCDEFGHIJKLMNOPQ"));
    view.resize(600, 200);
    view.show();
    view.setFocus();
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(&view, &selectAll);
    // Seventeen bytes make one full line and a second line holding only Q. The copied text ends
    // each line with a line feed, the last one too.
    EXPECT_EQ(view.selectedText(), QStringLiteral("4142 4344 4546 4748 494a 4b4c 4d4e 4f50 | ABCDEFGHIJKLMNOP\n51| Q\n"));
}

TEST_F(BlobViewTest, hexTextIsWhiteInTheDarkScheme)
{
    // The palette belongs to the whole application, so it is put back before the test ends. The
    // check in between is an EXPECT, which lets the test go on to that step even when it fails.
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    // The view is made after the palette has changed, so its colour comes from the dark Window
    // colour.
    EXPECT_EQ(BlobHexView({}).textColour(), QColor(Qt::white));
    QApplication::setPalette(original);
    EXPECT_EQ(BlobHexView({}).textColour(), QColor(128, 128, 128));
}

TEST_F(BlobViewTest, exportOffersTheDefaultFileName)
{
    const QByteArray png = pngBytes(4, 4);
    auto view = viewOf(png);
    view->segmentButton(Selection::export_)->click();
    auto *exportView = qobject_cast<BlobExportView *>(view->content());
    ASSERT_TRUE(exportView);
    auto *button = exportView->findChild<QAbstractButton *>(QStringLiteral("blob-export-button"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Export…"));
    // The click returns while the dialog is still open; otherwise the test could not go on to look
    // for it.
    button->click();
    auto *dialog = view->window()->findChild<QFileDialog *>(QStringLiteral("blob-export-file-dialog"));
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    // Only the name is compared, because the folder before it depends on where the test runs.
    EXPECT_TRUE(dialog->selectedFiles().first().endsWith(QStringLiteral("/blob.png")));
    // Closes the dialog without choosing a file, so nothing is written.
    dialog->reject();
}

TEST_F(BlobViewTest, hexCopyPutsTheLinesOnTheClipboardUpToALimit)
{
    // Selects the whole dump and copies it with the keyboard shortcuts, sent straight to the view
    // so that focus plays no part.
    const auto pressCopy = [](BlobHexView &view) {
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(&view, &selectAll);
        QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(&view, &copy);
    };
    BlobHexView small(QByteArray("ABCDEFGHIJKLMNOPQ"));
    small.show();
    pressCopy(small);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("4142 4344 4546 4748 494a 4b4c 4d4e 4f50 | ABCDEFGHIJKLMNOP\n51| Q\n"));

    // One line more than the limit: refused, with a message.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    BlobHexView large(QByteArray((BlobHexView::maximumCopiedLines + 1) * 16, 'x'));
    large.show();
    pressCopy(large);
    // A refused copy must leave what was on the clipboard before.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    auto *alert = large.findChild<QMessageBox *>(QStringLiteral("blob-hex-copy-alert"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("The selection is too large to copy"));
    alert->close();

    // Exactly the limit is copied whole.
    BlobHexView atLimit(QByteArray(BlobHexView::maximumCopiedLines * 16, 'x'));
    atLimit.show();
    pressCopy(atLimit);
    // A full line has 59 characters: 32 hex digits, 8 spaces after the pairs, the bar and its
    // space, 16 characters and the line feed.
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), BlobHexView::maximumCopiedLines * 59);
}
