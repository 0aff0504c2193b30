/*
 * Shows an HTML page from the built-in resources in a separate window and redraws its SVG pictures
 * at the current zoom. ShowUsage finds or creates the window under the main window, and ShowZoom
 * builds the content, both from the constructor and on later calls. ShowZoom rereads the page,
 * registers the drawn pictures with the browser's document and then sets the HTML with matching
 * sizes. shownPercent_ remembers the zoom last built.
 */
#include "ui/windows/HelpFrm.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

#include "model/menucaptions.h"
#include "ui/support/Artwork.h"
#include "ui/support/ZoomMap.h"

namespace {

constexpr const char* kPagePath = ":/help/usage.html";

// Integer division cuts fractions: 930 pixels at 150 percent give 620. A percent of 0 would divide
// by zero, so ShowZoom calls this only once shownPercent_ is set.
QSize ToDesignSize(QSize shown, int percent) { return {shown.width() * 100 / percent, shown.height() * 100 / percent}; }

}  // namespace

QString UsagePageHtml() {
    QFile page(QString::fromLatin1(kPagePath));
    // A page that can't be opened gives an empty string, and ShowZoom then shows a blank page
    // without pictures.
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

TFrmHelp::TFrmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TFrmHelp");
    setWindowTitle(QString::fromStdString(kerumina::PlainCaption(kerumina::MenuCaption("Usage1")))
                       .section(QLatin1Char(' '), 0, 0));
    resize(Zoomed(QSize(620, 680)));
    HelpBrowser1 = new QTextBrowser(this);
    HelpBrowser1->setObjectName("HelpBrowser1");
    HelpBrowser1->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpBrowser1);
    ShowZoom();
}

// The page names the artwork by its file under resources/ with its design
// size; each is drawn from its SVG at the zoomed size and the screen's pixel
// ratio, so it stays sharp, and the page asks for it at the zoomed size.
void TFrmHelp::ShowZoom() {
    const int percent = UiZoom().percent;
    // At an unchanged zoom the page, its scroll position and the window size stay as they are.
    if (percent == shownPercent_) return;
    // Going through the design size keeps a size the user has chosen in proportion. The first call
    // skips this because the constructor has just sized the window.
    if (shownPercent_ != 0) resize(Zoomed(ToDesignSize(size(), shownPercent_)));
    shownPercent_ = percent;
    SetDesignFont(HelpBrowser1, 15);
    HelpBrowser1->document()->setDocumentMargin(Zoomed(14));

    // Both values must be read before setHtml replaces the page. A page that fits has a maximum of
    // 0, so 1 stands in as the divisor. Scrolled to 300 of 1000, a new maximum of 1500 gives 300 *
    // 1500 / 1000 = 450.
    const int scrolled = HelpBrowser1->verticalScrollBar()->value();
    const int range = std::max(1, HelpBrowser1->verticalScrollBar()->maximum());
    QString html = UsagePageHtml();
    const qreal ratio = devicePixelRatioF();
    // Matches only tags with src, width and height in this order; other image tags are copied
    // through unchanged and get no drawn picture.
    static const QRegularExpression image(QStringLiteral(R"re(<img src="([^"]+)" width="(\d+)" height="(\d+)")re"));
    pictures_.clear();
    QString zoomed;
    qsizetype copied = 0;
    for (auto match = image.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString name = found.captured(1);
        const QSize size = Zoomed(QSize(found.captured(2).toInt(), found.captured(3).toInt()));
        QImage drawn = RenderSvg(QStringLiteral(":/") + name, size * ratio);
        drawn.setDevicePixelRatio(ratio);
        HelpBrowser1->document()->addResource(QTextDocument::ImageResource, QUrl(name), drawn);
        pictures_ << name;
        zoomed += html.mid(copied, found.capturedStart() - copied);
        zoomed +=
            QStringLiteral(R"(<img src="%1" width="%2" height="%3")").arg(name).arg(size.width()).arg(size.height());
        copied = found.capturedEnd();
    }
    zoomed += html.mid(copied);
    HelpBrowser1->setHtml(zoomed);
    // The same part of the page stays in view.
    HelpBrowser1->verticalScrollBar()->setValue(scrolled * HelpBrowser1->verticalScrollBar()->maximum() / range);
}

QImage TFrmHelp::picture(const QString& name) const {
    return HelpBrowser1->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
}

void ShowUsage(QWidget* mainWindow) {
    auto* help = mainWindow->findChild<TFrmHelp*>(QStringLiteral("TFrmHelp"), Qt::FindDirectChildrenOnly);
    if (!help) help = new TFrmHelp(mainWindow);
    // Closing only hides the window, so a window found again may have been built at another zoom.
    help->ShowZoom();
    help->show();
    help->raise();
    help->activateWindow();
}
