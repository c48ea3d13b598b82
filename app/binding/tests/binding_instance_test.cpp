// CoreBinding::instance() in a program folder that starts without the core: a failed request
// stores nothing and reports the loader's text; once the core is beside the program, the next
// request opens it and every later request returns that same binding.
#include "binding/core_binding.h"
#include "loader_messages.h"

#include <gtest/gtest.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <string>

using namespace skyreckon::binding;

namespace {

// One test, because every step shares the one program folder and the process's instance.
TEST(BindingInstance, FailedCreationsStoreNothingAndAreRetried) {
    const QString beside = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(CoreBinding::libraryFileName());
    QFile::remove(beside);  // a core left over from an earlier run

    // A core beside the program that cannot be loaded is reported with its own path, not with
    // the text of the search that followed it.
    {
        QFile broken(beside);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a shared library");
    }
    try {
        CoreBinding::instance();
        ADD_FAILURE() << "bound a broken core";
    } catch (const CoreLoadError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(beside.toStdString()), std::string::npos) << text;
        EXPECT_NE(text.find(loaderPhrase("file too short")), std::string::npos) << text;
    }
    ASSERT_TRUE(QFile::remove(beside));

    // No core at all: the standard search's text names the bare file name.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            CoreBinding::instance();
            ADD_FAILURE() << "bound a core that is not there";
        } catch (const CoreLoadError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find("'libnocta_core_ffi.so'"), std::string::npos) << text;
            EXPECT_NE(text.find(loaderPhrase("cannot open shared object file")), std::string::npos)
                << text;
        }
    }

    // The core put in place: the next request opens it, and later ones return the same binding.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORE_LIBRARY_PATH), beside));
    CoreBinding& binding = CoreBinding::instance();
    EXPECT_EQ(binding.libraryPath(), beside);
    EXPECT_EQ(&binding, &CoreBinding::instance());
    EXPECT_DOUBLE_EQ(binding.ddmmToDeg(50.300), 50.5);
    QFile::remove(beside);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
