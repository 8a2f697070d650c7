/*
 * Checks that LinuxDesktopLink::OpenAddress accepts only http and https addresses and passes them
 * on exactly as written. AddressCatcher registers as the desktop's handler for four schemes, so
 * the test sees every address that would have been opened. Refused file, javascript, schemeless,
 * malformed and empty addresses must return false and reach none of those handlers. The Q_OBJECT
 * class needs the moc include at the end of the file.
 */
#include "linux/platform/LinuxDesktopLink.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korimbo {

using qt::LinuxDesktopLink;

namespace {

// Takes the addresses of its schemes in place of the desktop's handler, so
// that no browser starts; a refused address reaches no handler at all.
class AddressCatcher final : public QObject {
    Q_OBJECT
public:
    explicit AddressCatcher(const QStringList& schemes)
        : m_schemes(schemes)
    {
        // Qt looks the handler up by the name "take", so take must stay a slot of this class.
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "take");
    }

    ~AddressCatcher() override
    {
        // Each scheme is unregistered on destruction, so no later row or test sends an address to
        // a destroyed catcher.
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // What each handler was given, as written.
    std::vector<std::string> taken;

public slots:
    // FullyEncoded keeps percent escapes, so "a%20b" is recorded as it appears in the row's
    // address.
    void take(const QUrl& url) { taken.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }

private:
    QStringList m_schemes;
};

TEST(LinuxDesktopLink, OnlyWebAddressesReachTheirHandler)
{
    struct Row {
        const char* name;
        const char* address;
        bool opened;
    };
    const Row rows[] = {
        { "https", "https://korimbo.example.org/", true },
        { "http with a path and a query", "http://korimbo.example.org/a%20b?c=d", true },
        { "a local file", "file:///etc/passwd", false },
        { "a script", "javascript:alert(1)", false },
        { "no scheme", "www.korimbo.example.org", false },
        { "a blank in the host", "https://korimbo example.org/", false },
        { "nothing", "", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new catcher for each row, so taken starts empty and the handlers are set and unset
        // around every row.
        AddressCatcher catcher({ QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
            QStringLiteral("javascript") });
        EXPECT_EQ(row.opened, LinuxDesktopLink().OpenAddress(0x800, row.address));
        const std::vector<std::string> handed { row.address };
        // An opened row expects exactly one handed address equal to its own; a refused row expects
        // none.
        EXPECT_EQ(row.opened ? handed : std::vector<std::string> {}, catcher.taken);
    }
}

}

}


#include "LinuxDesktopLinkTest.moc"
