#include "../ui/mainwindow.h"
#include "../ui/qtplatform.h"
#include "../ui/qttimerdriver.h"
#include "app.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    // The layout asks for "MS Sans Serif"; these faces have its metrics or near them.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Variorbe"));
    QApplication::setApplicationName(QStringLiteral("Variorbe"));
    QApplication::setWindowIcon(variorbe::ui::windowIcon());

    variorbe::ui::QtPlatform platform;
    auto app = variorbe::makeVariorbe(platform, variorbe::Settings::load());
    variorbe::ui::MainWindow window(*app);
    platform.setWindow(&window);
    variorbe::ui::QtTimerDriver timers(*app);

    app->raise(QStringLiteral("Form1"), variorbe::Event::Load);
    window.showStarted();
    return QApplication::exec();
}
