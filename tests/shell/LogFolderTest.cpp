// Where the game logs go: the working folder when started from a terminal, the user's data
// folder with the option the desktop entry passes; the replay's file dialog opens where they are
// written. The data folder and the home folder are scratch folders: the real home is never
// touched.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <optional>

#include "shell/Application.h"
#include "tests/shell/ShellTesting.h"

namespace {

// Sets an environment variable (or unsets it, for nullopt) and puts it back at the end.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<std::string>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, QByteArray::fromStdString(*value));
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The program's names as Application sets them, the test program's put back at the end; a
// scratch home with a data folder and a working folder, made current.
class LogFolderTest : public ::testing::Test {
  protected:
    LogFolderTest()
        : applicationName_((TestApplication(), QCoreApplication::applicationName())),
          home_("HOME", root.File("home")),
          dataHome_("XDG_DATA_HOME", root.File("data")),
          workingFolder_(QDir::currentPath()) {
        Application::nameProgram();
        QDir().mkpath(Work());
        QDir::setCurrent(Work());
    }
    ~LogFolderTest() override {
        QDir::setCurrent(workingFolder_);
        QCoreApplication::setApplicationName(applicationName_);
    }

    QString Path(const std::string& relative) const {
        return QString::fromStdString(root.File(relative));
    }
    QString Work() const { return Path("work"); }

    TempDir root;

  private:
    QString applicationName_;
    ScopedVariable home_;
    ScopedVariable dataHome_;
    QString workingFolder_;
};

struct FolderCase {
    const char* name;
    QStringList arguments;
    // nullopt: XDG_DATA_HOME unset, the data folder is under HOME.
    std::optional<std::string> dataHome;
    // Relative to the scratch root; empty for the working folder.
    std::string expected;
};

TEST_F(LogFolderTest, OptionChoosesTheDataFolderAndMakesIt) {
    const std::vector<FolderCase> cases = {
        {"terminal", {"morvelan"}, root.File("data"), ""},
        {"desktop entry",
         {"morvelan", "--logs-in-data-folder"},
         root.File("data"),
         "data/morvelan/logs"},
        {"no XDG_DATA_HOME",
         {"morvelan", "--logs-in-data-folder"},
         std::nullopt,
         "home/.local/share/morvelan/logs"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const QString folder = Application::logFolderFor(c.arguments);
        if (c.expected.empty()) {
            EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
            EXPECT_FALSE(QFileInfo::exists(Path("data/morvelan")));
        } else {
            EXPECT_EQ(folder.toStdString(), root.File(c.expected));
            EXPECT_TRUE(QFileInfo(folder).isDir());
        }
    }
}

TEST_F(LogFolderTest, LogsAndReplayDialogGoWhereTheOptionSays) {
    struct WindowCase {
        const char* name;
        QStringList arguments;
        // Relative to the scratch root.
        std::string expected;
    };
    const std::vector<WindowCase> cases = {
        {"terminal", {"morvelan"}, "work"},
        {"desktop entry", {"morvelan", "--logs-in-data-folder"}, "data/morvelan/logs"},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = root.File(c.expected);
        // A clean start: the game begins with a log of its own, not as the game kept resumed.
        StartRequest clean;
        clean.clean = true;
        Program program(Application::logFolderFor(c.arguments), QString(), clean);
        MainWindow& window = program.window();
        window.show();
        const GameController& controller = program.controller();
        EXPECT_EQ(controller.logFolder().toStdString(), expected);
        const QFileInfo log(QString::fromStdString(program.controller().session().log().Path()));
        EXPECT_EQ(log.absolutePath().toStdString(), expected);
        EXPECT_TRUE(log.exists());

        std::string dialogFolder;
        ModalScript script({[&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(files, nullptr);
            dialogFolder = files->directory().absolutePath().toStdString();
            files->reject();
        }});
        window.action(Command::Replay)->trigger();
        EXPECT_EQ(script.handled(), 1u);
        EXPECT_EQ(dialogFolder, expected);
        // Nothing of this game landed in the other folder.
        const std::string other =
            root.File(c.expected == std::string("work") ? "data/morvelan/logs" : "work");
        EXPECT_EQ(QDir(QString::fromStdString(expected)).entryList({"*.log"}).size(), 1);
        EXPECT_EQ(QDir(QString::fromStdString(other)).entryList({"*.log"}).size(), 0);
        window.close();
        // A log with nothing but its header and level lines goes when the program closes.
        EXPECT_FALSE(QFileInfo::exists(log.absoluteFilePath()));
    }
}

// The desktop entry starts the program, by its path in the package, with the option, so that a
// start from the menu writes its logs in the data folder, and with the file it is given.
TEST(DesktopEntryTest, PassesTheLogsOption) {
    QFile entry(QStringLiteral(MORVELAN_SOURCE_DIR "/shell/desktop/org.morvelan.Morvelan.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Exec=/usr/games/morvelan --%1 %f").arg(kLogsInDataFolderOption)))
        << lines.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
