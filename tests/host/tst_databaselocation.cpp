#include <host/databaselocation.h>

#include "messages.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

class TestDatabaseLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void filePath_data();
    void filePath();
    void server_data();
    void server();
    void problem_data();
    void problem();
    void commandLineGoesBeforeEnvironment();
    void environmentGoesBeforeDefault();
    void emptyEnvironmentIsNone();
};

void TestDatabaseLocation::initTestCase()
{
    failOnUnexpectedMessages();
    QStandardPaths::setTestModeEnabled(true);
}

void TestDatabaseLocation::cleanup()
{
    qunsetenv("VXSETTINGS_DATABASE");
}

void TestDatabaseLocation::filePath_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");

    QTest::newRow("bare absolute path") << "/var/lib/x.db"
                                        << "/var/lib/x.db";
    QTest::newRow("with scheme") << "sqlite:/var/lib/x.db"
                                 << "/var/lib/x.db";
    QTest::newRow("with scheme and slashes") << "sqlite:///var/lib/x.db"
                                             << "/var/lib/x.db";
    QTest::newRow("relative path") << "x.db" << QDir::currentPath() + "/x.db";
    QTest::newRow("relative path upwards") << "../x.db" << QDir::cleanPath(QDir::currentPath() + "/../x.db");
    QTest::newRow("relative path with scheme") << "sqlite:x.db" << QDir::currentPath() + "/x.db";
    QTest::newRow("home folder") << "sqlite:~/x.db" << QDir::homePath() + "/x.db";
    QTest::newRow("Cyrillic and blanks") << "/база данных/x y.db"
                                         << "/база данных/x y.db";
    QTest::newRow("a colon is no scheme") << "a:b" << QDir::currentPath() + "/a:b";
    QTest::newRow("a name that SQLite takes for something else") << ":memory:" << QDir::currentPath() + "/:memory:";
}

void TestDatabaseLocation::filePath()
{
    QFETCH(QString, url);
    QTEST(DatabaseLocation(url).filePath(), "path");
    QVERIFY(DatabaseLocation(url).isValid());
}

void TestDatabaseLocation::server_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("shortName");

    QTest::newRow("everything") << "postgresql://operator@db.example:5433/access"
                                << "operator"
                                << "db.example" << 5433 << "access"
                                << "access";
    QTest::newRow("all left to the defaults") << "postgresql:///"
                                              << ""
                                              << "" << 0 << ""
                                              << "postgresql:///";
    QTest::newRow("a name only") << "postgresql:///access"
                                 << ""
                                 << "" << 0 << "access"
                                 << "access";
    QTest::newRow("an encoded user") << "postgresql://a%40b@h/n"
                                     << "a@b"
                                     << "h" << 0 << "n"
                                     << "n";
    QTest::newRow("the scheme's other name") << "postgres://h/n"
                                             << ""
                                             << "h" << 0 << "n"
                                             << "n";
}

void TestDatabaseLocation::server()
{
    QFETCH(QString, url);
    const DatabaseLocation location(url);
    QVERIFY2(location.isValid(), qPrintable(location.problem()));
    QCOMPARE(location.engine(), DatabaseLocation::Engine::PostgreSql);
    QTEST(location.user(), "user");
    QTEST(location.host(), "host");
    QTEST(location.port(), "port");
    QTEST(location.database(), "database");
    QTEST(location.shortName(), "shortName");
    QCOMPARE(DatabaseLocation(location.name()).name(), location.name());
}

void TestDatabaseLocation::problem_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("words");

    QTest::newRow("a password") << "postgresql://user:canary@host/name"
                                << "Пароль в адресе";
    QTest::newRow("an empty password") << "postgresql://user:@host/name"
                                       << "Пароль в адресе";
    QTest::newRow("parameters") << "postgresql://user@host/name?sslmode=require"
                                << "После имени базы данных";
    QTest::newRow("no URL at all") << "postgresql://user:canary@ho st:port/name"
                                   << "Адрес базы данных записан неверно";
    QTest::newRow("any other scheme") << "file:///x.db"
                                      << "Базы данных вида «file://»";
    QTest::newRow("another kind of server") << "mysql://user:canary@host/name"
                                            << "Базы данных вида «mysql://»";
    QTest::newRow("no path") << "sqlite:"
                             << "Не указан файл";
    QTest::newRow("empty") << ""
                           << "Не указан файл";
}

void TestDatabaseLocation::problem()
{
    QFETCH(QString, url);
    QFETCH(QString, words);
    const DatabaseLocation location(url);
    QVERIFY(!location.isValid());
    QVERIFY2(location.problem().startsWith(words), qPrintable(location.problem()));
    QVERIFY(!location.problem().contains("canary"));
    QVERIFY(!location.name().contains("canary"));
}

void TestDatabaseLocation::commandLineGoesBeforeEnvironment()
{
    qputenv("VXSETTINGS_DATABASE", "/from/environment.db");
    QCOMPARE(DatabaseLocation::chosen("/from/command/line.db").filePath(), QString("/from/command/line.db"));
}

void TestDatabaseLocation::environmentGoesBeforeDefault()
{
    qputenv("VXSETTINGS_DATABASE", "sqlite:/from/environment.db");
    QCOMPARE(DatabaseLocation::chosen({}).filePath(), QString("/from/environment.db"));
}

void TestDatabaseLocation::emptyEnvironmentIsNone()
{
    qputenv("VXSETTINGS_DATABASE", "");
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QCOMPARE(DatabaseLocation::chosen({}).filePath(), dataFolder + "/vxsettings/installation.db");
}

QTEST_MAIN(TestDatabaseLocation)
#include "tst_databaselocation.moc"
