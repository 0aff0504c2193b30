#pragma once
// The usage page: how to compose, the rules of the grid, the value dialogs,
// saving and the transfer, in simple words for children and teachers. The
// page is resources/help/usage.html, shown with the editor's own artwork.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;

class TFrmHelp : public QWidget {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* parent = nullptr);
    QTextBrowser* HelpBrowser1;

    // The pictures the page names, and each as the page shows it.
    QStringList pictureNames() const { return pictures_; }
    QImage picture(const QString& name) const;
    // The page again at the editor's zoom: its font, margin and pictures.
    void ShowZoom();

private:
    QStringList pictures_;
    int shownPercent_ = 0;
};

// The page as written in the resources (UTF-8 HTML).
QString UsagePageHtml();

// Shows the one usage window of `mainWindow`, opening it the first time.
void ShowUsage(QWidget* mainWindow);
