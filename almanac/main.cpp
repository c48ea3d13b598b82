// skyreckon-almanac: the almanac's daily pages as text, JSON or PDF (see help_text.cpp).
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/day_page.h"
#include "almanac/help_text.h"
#include "almanac/json_page.h"
#include "almanac/options.h"
#include "almanac/pdf_pages.h"
#include "almanac/text_page.h"

using namespace skyreckon::almanac;

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// A command-line program prints only its own lines. Qt's warnings while the PDF is drawn (that the
// session has no run-time folder, say) are not the almanac's: only Qt's critical and fatal
// messages still reach standard error.
void onlyQtFailures(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtCriticalMsg || type == QtFatalMsg) && qtDefaultHandler != nullptr)
        qtDefaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParseResult parsed = parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skyreckon-almanac: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(kHelpText, stdout);
        return 0;
    }

    skyreckon::ephemeris::Ephemeris ephemeris;
    std::vector<DayPage> pages;
    pages.reserve(options.days);
    int year = options.year, month = options.month, day = options.day;
    for (int i = 0; i < options.days; ++i) {
        pages.push_back(computeDayPage(ephemeris, year, month, day));
        advanceDay(year, month, day);
    }

    if (!options.pdfPath.empty()) {
        // The pages are drawn, never shown: no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtDefaultHandler = qInstallMessageHandler(onlyQtFailures);
        int qtArgc = 1;
        QGuiApplication application(qtArgc, argv);
        try {
            writePdf(pages, QString::fromLocal8Bit(options.pdfPath.c_str()));
        } catch (const WriteError& error) {
            std::fprintf(stderr, "skyreckon-almanac: %s\n",
                         error.reason().toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    if (options.json) {
        std::fputs(jsonPages(pages).c_str(), stdout);
        return 0;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) std::fputs("\n", stdout);
        std::fputs(textPage(pages[i]).c_str(), stdout);
    }
    return 0;
}
