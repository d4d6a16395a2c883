#pragma once
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A printed PDF file read back with poppler's tools: the page count, the
// title, the page size and where the words stand (in points, from the top
// left corner of each page).
struct TPdfPages {
    int pages = 0;
    QString title;
    QSizeF pageSize;
    QList<QList<QRectF>> words;  // per page
    QStringList text;            // per page, as pdftotext lays it out
};

inline QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline TPdfPages ReadPdfPages(const QString& pdf)
{
    TPdfPages result;
    const QString info = RunTool("pdfinfo", {pdf});
    result.pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
    result.title = QRegularExpression(R"(Title:\s+(.*)\n)").match(info).captured(1).trimmed();
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    result.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());

    const QString boxes = RunTool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re");
    for (const QString& page : boxes.split("<page ").mid(1)) {
        QList<QRectF> rects;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            rects << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        }
        result.words << rects;
    }
    for (int p = 1; p <= result.pages; ++p)
        result.text << RunTool("pdftotext", {"-layout", "-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
    return result;
}

// The smallest rectangle holding every word of the page.
inline QRectF InkBox(const QList<QRectF>& words)
{
    QRectF box;
    for (const QRectF& w : words)
        box = box.isNull() ? w : box.united(w);
    return box;
}
