#include "ui/windows/HelpFrm.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

#include "model/menucaptions.h"
#include "ui/support/Artwork.h"
#include "ui/support/Fonts.h"

namespace {

constexpr const char* kPagePath = ":/help/usage.html";

}  // namespace

QString UsagePageHtml() {
    QFile page(QString::fromLatin1(kPagePath));
    if (!page.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(page.readAll());
}

TFrmHelp::TFrmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TFrmHelp");
    setWindowTitle(QString::fromStdString(kerumina::PlainCaption(kerumina::MenuCaption("Usage1")))
                       .section(QLatin1Char(' '), 0, 0));
    resize(620, 680);
    HelpBrowser1 = new QTextBrowser(this);
    HelpBrowser1->setObjectName("HelpBrowser1");
    HelpBrowser1->setFont(UiFont(15));
    HelpBrowser1->setOpenLinks(false);
    HelpBrowser1->document()->setDocumentMargin(14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpBrowser1);

    // The page names the artwork by its file under resources/ with its design
    // size; each is drawn at the screen's pixel ratio, so it stays sharp.
    const QString html = UsagePageHtml();
    const qreal ratio = devicePixelRatioF();
    static const QRegularExpression image(QStringLiteral(R"re(<img src="([^"]+)" width="(\d+)" height="(\d+)")re"));
    for (auto match = image.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString name = found.captured(1);
        const QSize size(found.captured(2).toInt(), found.captured(3).toInt());
        QImage drawn = RenderSvg(QStringLiteral(":/") + name, size * ratio);
        drawn.setDevicePixelRatio(ratio);
        HelpBrowser1->document()->addResource(QTextDocument::ImageResource, QUrl(name), drawn);
        pictures_ << name;
    }
    HelpBrowser1->setHtml(html);
}

QImage TFrmHelp::picture(const QString& name) const {
    return HelpBrowser1->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
}

void ShowUsage(QWidget* mainWindow) {
    auto* help = mainWindow->findChild<TFrmHelp*>(QStringLiteral("TFrmHelp"), Qt::FindDirectChildrenOnly);
    if (!help) help = new TFrmHelp(mainWindow);
    help->show();
    help->raise();
    help->activateWindow();
}
