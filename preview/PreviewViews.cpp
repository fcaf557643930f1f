/*
 * Turns a path, a byte array or a line of text into a child widget that shows it.
 * createPreviewView picks the kind: HTML by suffix, a picture by its bytes, and KpPreviewView for
 * the rest; the other factories are told the kind by their caller. A factory sets the geometry
 * before it loads content, because PictureView decodes to the size it has at that moment. Pictures
 * pass through picturecheck before any pixel is decoded, and HTML goes through InertDocument,
 * which refuses every resource. Content that cannot be opened still gives a widget, only an empty
 * one.
 */
#include "PreviewViews.h"

#include "PictureCheck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <poppler-qt5.h>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// HTML is read whole; more than this is not shown.
constexpr qint64 kMaxHtmlBytes = 32LL * 1024 * 1024;

QColor ControlColour() { return QColor(236, 236, 236); }

// A picture scaled proportionally, up or down, to fit and centred; animations play.
class PictureView : public QWidget {
public:
    // With WA_OpaquePaintEvent Qt does not clear the widget before painting, so paintEvent has to
    // fill the whole rectangle itself, also when there is no picture.
    explicit PictureView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Reads the picture from the device (kept alive by the view while an animation
    // plays); pictures that fail the size check stay empty.
    void Load(std::unique_ptr<QIODevice> device)
    {
        m_device = std::move(device);
        // Only a reader of the shown formats, chosen by the bytes: no other is asked.
        const QByteArray format = picturecheck::FormatOf(m_device.get());
        // The view stays as it was made, showing only its background.
        if (format.isEmpty())
            return;
        bool animated = false;
        {
            // The reader goes before the device: some handlers still use it on closing.
            QImageReader reader(m_device.get(), format);
            // Without this QImageReader could fall back to other handlers when the named one
            // declines the bytes, and the list of shown formats would no longer bind it.
            reader.setAutoDetectImageFormat(false);
            if (!picturecheck::MayDecode(reader))
                return;
            // imageCount() gives 0 when a handler cannot tell the number of frames, so 0 counts as
            // animated; a GIF known to hold a single frame takes the still path.
            animated = reader.supportsAnimation() && reader.imageCount() != 1;
            if (!animated) {
                reader.setAutoTransform(true);
                // A picture larger than the view is decoded at the view's size (the view
                // keeps its size), which JPEG readers do at a fraction of the cost.
                const QSize view = size() * devicePixelRatioF();
                // Compared in device pixels: a 400x300 view at a pixel ratio of 2 counts as
                // 800x600. A 4000x3000 picture in an 800x800 view is decoded at 800x600, while a
                // smaller picture is decoded at its own size and scaled up only when painted.
                QSize fitted = reader.size();
                if (!view.isEmpty() && (fitted.width() > view.width() || fitted.height() > view.height())) {
                    fitted.scale(view, Qt::KeepAspectRatio);
                    reader.setScaledSize(fitted);
                }
                m_image = reader.read();
            }
        }
        if (animated) {
            // The check above has already read from the device, and the movie's own reader has to
            // begin at the first byte.
            m_device->seek(0);
            m_movie = new QMovie(m_device.get(), format, this);
            // Each frame lands in m_image, so paintEvent draws stills and animations the same way.
            connect(m_movie, &QMovie::frameChanged, this, [this] {
                m_image = m_movie->currentImage();
                update();
            });
            m_movie->start();
            return;
        }
        // A still picture is wholly in m_image by now, so its file or buffer can be let go; an
        // animation returned earlier and keeps its device.
        m_device.reset();
    }

    bool HasPicture() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        if (m_image.isNull())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QSize size = m_image.size();
        size.scale(this->size(), Qt::KeepAspectRatio);
        // The spare room is split evenly: a 200x100 picture in a 400x400 view is drawn at 400x200
        // with its top left corner at (0, 100).
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        painter.drawImage(target, m_image);
    }

public:
    // Public so that a factory can choose another colour before the first paint, as
    // getLocalImageViewFromFilePath does.
    QColor m_background = ControlColour();

private:
    std::unique_ptr<QIODevice> m_device;
    QMovie* m_movie = nullptr;
    QImage m_image;
};

// The pages of a PDF one below the other, scaled to the view's width; a page is drawn
// when it comes into sight and kept until the width changes.
class PdfPages : public QWidget {
public:
    PdfPages(std::unique_ptr<Poppler::Document> document, QScrollArea* area)
        : QWidget(area), m_document(std::move(document)), m_area(area)
    {
        // A document that failed to load or still needs its password is treated as none: there are
        // no pages, and only the grey background is painted.
        if (m_document == nullptr || m_document->isLocked())
            m_document.reset();
        if (m_document != nullptr) {
            m_document->setRenderHint(Poppler::Document::Antialiasing);
            m_document->setRenderHint(Poppler::Document::TextAntialiasing);
            // Sizes are read once here, so layout and painting need not load pages again. A page
            // that cannot be loaded still gets an entry, which keeps the indexes of m_sizes and
            // m_cache equal to the document's page numbers.
            for (int i = 0; i < m_document->numPages(); ++i) {
                std::unique_ptr<Poppler::Page> page(m_document->page(i));
                m_sizes.push_back(page != nullptr ? page->pageSizeF() : QSizeF(612, 792));
            }
        }
        m_cache.resize(m_sizes.size());
    }

    bool HasDocument() const { return m_document != nullptr; }

    void FitWidth(int width)
    {
        // Resizes that change only the height end here and keep the rendered pages. m_width starts
        // at 0, so the first real width always lays the pages out.
        if (width == m_width)
            return;
        m_width = std::max(1, width);
        // The cached images were rendered for the old width and would no longer fit their
        // rectangles.
        std::fill(m_cache.begin(), m_cache.end(), QImage());
        // A document's page sizes are its own word: the sum is kept to what a widget
        // can be, and the pages past that are out of reach rather than wrapping round.
        long long height = kGap;
        for (const QSizeF& size : m_sizes) {
            // Two pages of 612x792 at a width of 628 are drawn 612 wide and 792 tall, which makes
            // 8 + 800 + 800 = 1608. paintEvent walks the pages with the same steps, so a change to
            // the spacing has to be made in both places.
            height += PageHeight(size) + kGap;
            if (height >= QWIDGETSIZE_MAX)
                break;
        }
        resize(m_width, static_cast<int>(std::min<long long>(height, QWIDGETSIZE_MAX)));
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), ControlColour());
        long long top = kGap;
        // Stops at the same limit as FitWidth, so top still fits an int when it is converted; the
        // page that crosses the limit is cut off there.
        for (size_t i = 0; i < m_sizes.size() && top < QWIDGETSIZE_MAX; ++i) {
            const int height = PageHeight(m_sizes[i]);
            const QRect page(kGap, static_cast<int>(top), m_width - 2 * kGap,
                             static_cast<int>(std::min<long long>(height, QWIDGETSIZE_MAX - top)));
            if (page.intersects(event->rect())) {
                // Only pages touching the exposed area are rendered. A page whose rendering fails
                // stays null, shows as a blank white sheet and is tried again at the next paint.
                if (m_cache[i].isNull())
                    m_cache[i] = Render(static_cast<int>(i), page.width());
                painter.fillRect(page, Qt::white);
                if (!m_cache[i].isNull())
                    painter.drawImage(page.topLeft(), m_cache[i]);
            }
            top += height + kGap;
        }
    }

private:
    static constexpr int kGap = 8;

    // The page's height at the view's width, between 1 and what a widget can be tall;
    // sizes that are not numbers count as 1.
    int PageHeight(const QSizeF& size) const
    {
        const double width = std::max(1, m_width - 2 * kGap);
        // The order of the arguments matters: std::max(1.0, x) returns 1.0 when x is not a number,
        // so the divisor is at least 1 whatever width the page declares.
        const double height = size.height() * width / std::max(1.0, size.width());
        // Written as a negation because comparisons with a value that is not a number are false;
        // "height < 1.0" would let it through to the int conversion.
        if (!(height >= 1.0))
            return 1;
        return height >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : static_cast<int>(height);
    }

    QImage Render(int index, int width) const
    {
        std::unique_ptr<Poppler::Page> page(m_document->page(index));
        if (page == nullptr)
            return QImage();
        // Page sizes are in points, 72 to the inch, so this resolution makes the page exactly as
        // wide as asked: a 612 point page drawn 784 pixels wide is rendered at about 92 dpi.
        const double dpi = 72.0 * width / std::max(1.0, page->pageSizeF().width());
        // A page declaring an absurd size is drawn no larger than a screenful allows.
        if (!picturecheck::SizeAllowed(QSize(width, PageHeight(page->pageSizeF()))))
            return QImage();
        return page->renderToImage(dpi, dpi);
    }

    std::unique_ptr<Poppler::Document> m_document;
    QScrollArea* m_area;
    std::vector<QSizeF> m_sizes;
    std::vector<QImage> m_cache;
    int m_width = 0;
};

// The scrolling frame around PdfPages. It decides the width and PdfPages works out the height, so
// there is only vertical scrolling.
class PdfView : public QScrollArea {
public:
    PdfView(std::unique_ptr<Poppler::Document> document, QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ControlColour());
        setPalette(colours);
        setBackgroundRole(QPalette::Window);
        m_pages = new PdfPages(std::move(document), this);
        setWidget(m_pages);
        // The pages set their own size in FitWidth; a resizable widget would have it overridden by
        // the scroll area.
        setWidgetResizable(false);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // The viewport's width is used rather than the view's, since a vertical scroll bar takes
        // its room from the viewport.
        m_pages->FitWidth(viewport()->width());
    }

private:
    PdfPages* m_pages;
};

// Accepts a null document, which is what Poppler's loaders return on failure; the view is then
// empty but still valid for the caller to place.
QWidget* MakePdfView(std::unique_ptr<Poppler::Document> document, const QRect& frame, QWidget* parent)
{
    auto* view = new PdfView(std::move(document), parent);
    view->setObjectName(QStringLiteral("pdfView"));
    view->setGeometry(frame);
    return view;
}

// Icons of the freedesktop theme where the platform names none (no desktop session).
void UseDesktopIconTheme()
{
    // "hicolor" is the fallback theme of the icon specification and seldom holds file type icons,
    // so it counts as no theme. Once Adwaita has been set, later calls return here as well.
    if (!QIcon::themeName().isEmpty() && QIcon::themeName() != QLatin1String("hicolor"))
        return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir : {QStringLiteral("/usr/local/share/icons"), QStringLiteral("/usr/share/icons")}) {
        if (!paths.contains(dir) && QDir(dir).exists())
            paths << dir;
    }
    QIcon::setThemeSearchPaths(paths);
    // The first search path that holds Adwaita decides; when none does, the theme name is left
    // alone and FileIcon may find nothing.
    for (const QString& dir : paths) {
        if (QFileInfo::exists(dir + QStringLiteral("/Adwaita/index.theme"))) {
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
}

QIcon FileIcon(const QMimeType& type)
{
    UseDesktopIconTheme();
    // Goes from the exact type to its general class and then to a plain text icon. The result is a
    // null icon when the theme has none of the three, and the caller then leaves the label without
    // a picture.
    for (const QString& name : {type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")}) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return icon;
    }
    return QIcon();
}

bool IsArchive(const QMimeType& type)
{
    for (const char* name : {"application/zip", "application/vnd.rar", "application/x-rar"}) {
        // inherits() also accepts types the MIME database derives from these, so a document format
        // declared as a kind of ZIP has its entries listed too.
        if (type.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

// The generic view of a file: its icon, name and size; the entries of an archive; a
// player for sound it can play.
class KpPreviewView : public QWidget {
    // The class has no Q_OBJECT, so this is what gives tr() the class name as its translation
    // context.
    Q_DECLARE_TR_FUNCTIONS(KpPreviewView)
public:
    KpPreviewView(const QString& path, QWidget* parent) : QWidget(parent)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ControlColour());
        setPalette(colours);
        setAutoFillBackground(true);

        const QFileInfo info(path);
        const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->setSpacing(8);
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("fileIcon"));
        icon->setAlignment(Qt::AlignCenter);
        const QIcon fileIcon = FileIcon(type);
        if (!fileIcon.isNull())
            icon->setPixmap(fileIcon.pixmap(96, 96));
        auto* name = new QLabel(info.fileName(), this);
        name->setObjectName(QStringLiteral("fileName"));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        // A file name may contain markup; as plain text it is shown literally instead of being
        // laid out as rich text.
        name->setTextFormat(Qt::PlainText);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto* size = new QLabel(QLocale().formattedDataSize(info.size()), this);
        size->setObjectName(QStringLiteral("fileSize"));
        size->setAlignment(Qt::AlignCenter);
        layout->addStretch();
        layout->addWidget(icon);
        layout->addWidget(name);
        layout->addWidget(size);

        if (IsArchive(type)) {
            // The limit bounds both the list and the time spent reading, as the archive is read
            // here, while the view is being built.
            const QStringList entries = previewviews::ArchiveEntries(path, 2000);
            auto* list = new QListWidget(this);
            list->setObjectName(QStringLiteral("archiveEntries"));
            list->addItems(entries);
            list->setSelectionMode(QAbstractItemView::NoSelection);
            layout->addWidget(list, 1);
        } else if (previewviews::IsPlayableSound(path)) {
            m_player = new QMediaPlayer(this);
            m_player->setMedia(QUrl::fromLocalFile(info.absoluteFilePath()));
            m_play = new QPushButton(tr("Play"), this);
            m_play->setObjectName(QStringLiteral("playButton"));
            connect(m_play, &QPushButton::clicked, this, [this] {
                if (m_player->state() == QMediaPlayer::PlayingState)
                    m_player->stop();
                else
                    m_player->play();
            });
            // The caption follows the player's state rather than the click, so it also returns to
            // "Play" when the sound ends by itself.
            connect(m_player, &QMediaPlayer::stateChanged, this, [this](QMediaPlayer::State state) {
                m_play->setText(state == QMediaPlayer::PlayingState ? tr("Stop") : tr("Play"));
            });
            auto* row = new QHBoxLayout;
            row->addStretch();
            row->addWidget(m_play);
            row->addStretch();
            layout->addLayout(row);
        }
        layout->addStretch();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // The button exists only for playable sound. Its caption is chosen again from the current
        // state, so a language change during playback keeps "Stop".
        if (event->type() == QEvent::LanguageChange && m_play != nullptr)
            m_play->setText(m_player->state() == QMediaPlayer::PlayingState ? tr("Stop") : tr("Play"));
        QWidget::changeEvent(event);
    }

private:
    QMediaPlayer* m_player = nullptr;
    QPushButton* m_play = nullptr;
};

}  // namespace

// An empty QVariant tells the layout that there is no such resource. The base class is
// deliberately not called, since it would go on to look for the resource itself.
QVariant InertDocument::loadResource(int, const QUrl&)
{
    ++m_refused;
    return QVariant();
}

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent)
{
    // The document has to be replaced before the undo setting below, which belongs to the document
    // and would otherwise be made on the one being dropped.
    setDocument(new InertDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void HtmlView::ShowHtml(const QByteArray& bytes) { setHtml(QString::fromUtf8(bytes)); }

// The browser has a loader of its own that reads files; sending its requests to the document
// refuses them too and counts them in the same place.
QVariant HtmlView::loadResource(int type, const QUrl& name)
{
    auto* document = qobject_cast<InertDocument*>(this->document());
    return document != nullptr ? document->loadResource(type, name) : QVariant();
}

namespace previewviews {

// In a parent 300 tall, a frame at y 20 with a height of 50 has its top at 300 - 20 - 50 = 230. x
// and the size do not change.
QRect FromBottomLeft(const QRect& frame, int height)
{
    return QRect(frame.x(), height - frame.y() - frame.height(), frame.width(), frame.height());
}

QStringList ArchiveEntries(const QString& path, int limit)
{
    QStringList entries;
    struct archive* reader = archive_read_new();
    if (reader == nullptr)
        return entries;
    // Only these formats are enabled, so libarchive does not try its other readers on the file.
    archive_read_support_format_zip(reader);
    archive_read_support_format_rar(reader);
    archive_read_support_format_rar5(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(path).constData(), 64 * 1024) == ARCHIVE_OK) {
        struct archive_entry* entry = nullptr;
        // The limit is tested first, so no header is read beyond it. Any result but ARCHIVE_OK
        // ends the list, and the names gathered until then are kept.
        while (entries.size() < limit && archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
            // The UTF-8 form is null when the stored name cannot be converted; the raw bytes are
            // then read in the local encoding, and a missing name becomes an empty entry.
            const char* utf8 = archive_entry_pathname_utf8(entry);
            const char* raw = archive_entry_pathname(entry);
            // Names are data: shown as text, control characters made visible.
            QString name = utf8 != nullptr ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw != nullptr ? raw : "");
            for (QChar& c : name) {
                if (c.category() == QChar::Other_Control)
                    c = QChar(0xFFFD);
            }
            entries << name;
            archive_read_data_skip(reader);
        }
    }
    archive_read_free(reader);
    return entries;
}

bool IsPlayableSound(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("aif") && suffix != QLatin1String("aiff") && suffix != QLatin1String("aifc"))
        return false;
    // The player takes whatever its media framework makes of the bytes, a playlist that
    // names other files or addresses among them: only what is an AIFF inside goes to it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    // The bytes are "FORM", four bytes that are not looked at, and the type at offset 8. The
    // length test comes first so that a shorter file is refused.
    return head.size() == 12 && head.startsWith("FORM") && (head.mid(8) == "AIFF" || head.mid(8) == "AIFC");
}

QWidget* createPreviewView(const QString& path, QWidget* parent)
{
    QWidget* view = nullptr;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        QFile file(path);
        // A file that cannot be opened gives empty bytes and so an empty page. Reading stops at
        // the limit, so a huge file is never held in memory whole.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(kMaxHtmlBytes) : QByteArray();
        view = getHtmlViewFromData(bytes, parent->rect(), parent);
    } else {
        // A picture shows as a picture, whatever it is called; anything else in the
        // generic view.
        QFile probe(path);
        // The sound test keeps a file that passes as AIFF in the generic view, where its player
        // is, even if a picture reader would accept its bytes. A file that cannot be opened also
        // goes there.
        if (probe.open(QIODevice::ReadOnly) && !picturecheck::FormatOf(&probe).isEmpty() &&
            !IsPlayableSound(path)) {
            probe.close();
            auto* picture = new PictureView(parent);
            picture->setObjectName(QStringLiteral("pictureView"));
            // Has to come before Load, which reduces large pictures to the view's current size.
            picture->setGeometry(parent->rect());
            auto file = std::make_unique<QFile>(path);
            if (file->open(QIODevice::ReadOnly))
                picture->Load(std::move(file));
            view = picture;
        } else {
            view = new KpPreviewView(path, parent);
            view->setObjectName(QStringLiteral("quickLookView"));
            view->setGeometry(parent->rect());
        }
    }
    return view;
}

QWidget* getPDFViewFromFilePath(const QString& path, const QRect& frame, QWidget* parent)
{
    return MakePdfView(std::unique_ptr<Poppler::Document>(Poppler::Document::load(path)), frame, parent);
}

QWidget* getPDFViewFromData(const QByteArray& bytes, const QRect& frame, QWidget* parent)
{
    return MakePdfView(std::unique_ptr<Poppler::Document>(Poppler::Document::loadFromData(bytes)), frame, parent);
}

QWidget* getImageViewFromData(const QByteArray& bytes, const QRect& frame, QWidget* parent)
{
    auto* view = new PictureView(parent);
    view->setObjectName(QStringLiteral("pictureView"));
    view->setGeometry(frame);
    auto buffer = std::make_unique<QBuffer>();
    // The data has to be set before opening, as QBuffer does not take new data while it is open.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    view->Load(std::move(buffer));
    return view;
}

QWidget* getLocalImageViewFromFilePath(const QString& path, const QRect& frame, QWidget* parent)
{
    auto* view = new PictureView(parent);
    view->setObjectName(QStringLiteral("messageIcon"));
    view->m_background = Qt::white;
    view->setGeometry(frame);
    auto file = std::make_unique<QFile>(path);
    // When the file cannot be opened the view is still returned, showing only its white
    // background.
    if (file->open(QIODevice::ReadOnly))
        view->Load(std::move(file));
    return view;
}

QWidget* getHtmlViewFromData(const QByteArray& bytes, const QRect& frame, QWidget* parent)
{
    auto* view = new HtmlView(parent);
    view->setObjectName(QStringLiteral("htmlView"));
    view->setGeometry(frame);
    // Callers may pass bytes of any length, so the limit is applied here as well and not only
    // where a file is read.
    view->ShowHtml(bytes.left(kMaxHtmlBytes));
    return view;
}

QWidget* createTextFieldView(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("pathText"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The line is 30 pixels tall, as wide as the parent and centred. In a parent 201 tall, (201 -
    // 30) / 2 gives 85 from the bottom, which becomes a top of 86; the odd pixel ends up above the
    // text.
    const int height = parent->height();
    label->setGeometry(FromBottomLeft(QRect(0, (height - 30) / 2, parent->width(), 30), height));
    return label;
}

}  // namespace previewviews
