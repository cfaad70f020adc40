/*
 * Checks the small decisions behind the platform services: which addresses may be opened, which
 * language a locale name stands for and whether the device counts as online. Most of it feeds
 * tables of inputs to plain functions, so no browser or network is needed. Two tests go through
 * the desktop classes themselves, one with environment variables set for the occasion and one with
 * the real interfaces of the machine.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/DesktopDeviceLanguage.h"
#include "engine/platform/DesktopReachability.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(Platform, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    // An accepted address begins with http or https in any letter case and names a host, with or
    // without a port. A port alone is no host, and a space or line break makes the address invalid
    // wherever it stands, even in front.
    const Case cases[] = {
        { "https://turnup.example/terms", true },
        { "http://turnup.example", true },
        { "HTTPS://turnup.example/privacy?lang=de#top", true },
        { "https://turnup.example:8443/x", true },
        { "", false },
        { "turnup.example/terms", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:help@turnup.example", false },
        { "ftp://turnup.example/file", false },
        { "market://details?id=turnup", false },
        { "https://", false },
        { "https:///path", false },
        { "https://:80/", false },
        { "https://turnup.example/a b", false },
        { "https://turnup.example/\nrm -rf ~", false },
        { "-https://turnup.example", false },
        { " https://turnup.example", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::IsWebAddress(c.url), c.accepted) << c.url;
}

TEST(Platform, LanguageComesFromTheLocaleName)
{
    struct Case {
        const char* locale;
        const char* language;
    };
    // The part before the underscore or hyphen decides, in any letter case; region, encoding and
    // modifier make no difference. Names without a known language, such as C or an empty one, give
    // Unknown instead of falling back to English.
    const Case cases[] = {
        { "en_US.UTF-8", "English" },
        { "de_DE.UTF-8@euro", "German" },
        { "pt-BR", "Portuguese" },
        { "RU", "Russian" },
        { "fr", "French" },
        { "nb_NO.UTF-8", "Norwegian" },
        { "zh_TW.UTF-8", "Chinese" },
        { "C", "Unknown" },
        { "POSIX", "Unknown" },
        { "C.UTF-8", "Unknown" },
        { "", "Unknown" },
        { "xx_YY", "Unknown" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::LanguageNameFromLocale(c.locale), c.language) << c.locale;
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // A null value removes the variable, which is not the same as setting it to an empty text.
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // The old value is copied before the change, since the pointer from getenv may no longer
        // hold once the variable is set again.
        _saved.push_back({ name, old ? std::optional<std::string>(old) : std::nullopt });
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // Goes backwards so that a variable set twice ends with its first saved value. If LANG
        // went from x to y to z, the list holds x and then y, and undoing it in reverse restores y
        // first and x last.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // No value means that the variable did not exist before and has to be removed again.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(Platform, DesktopLanguageFollowsThePosixOrder)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty LC_ALL counts as not set, so
    // the second case moves on to French.
    const Case cases[] = {
        { "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "German" },
        { "", "fr_FR.UTF-8", "es_ES.UTF-8", "French" },
        { nullptr, nullptr, "es_ES.UTF-8", "Spanish" },
        { nullptr, nullptr, nullptr, "Unknown" },
    };
    // One object serves all the cases, so it has to read the environment at each call and must not
    // keep its first answer.
    Engine::DesktopDeviceLanguage language;
    for (const auto& c : cases) {
        // Lives for one round of the loop, so the old values are back before the next case sets
        // its own.
        ScopedEnvironment environment;
        environment.Set("LC_ALL", c.all);
        environment.Set("LC_MESSAGES", c.messages);
        environment.Set("LANG", c.lang);
        EXPECT_EQ(language.GetLanguage(), c.language);
    }
}

TEST(Platform, ReachabilityFromTheInterfaces)
{
    using Engine::NetworkInterface;
    using Engine::Reachability;
    // The samples differ from the working wifi entry in a few flags. The link-local cable clears
    // just the last flag and the unplugged one just the second, and either is enough to count as
    // not reachable.
    const NetworkInterface loopback { "lo", true, true, true, true };
    const NetworkInterface wifi { "wlan0", true, true, false, true };
    const NetworkInterface wifiDown { "wlan0", false, false, false, true };
    const NetworkInterface cableLinkLocalOnly { "eth0", true, true, false, false };
    const NetworkInterface cableNoCarrier { "eth0", true, false, false, true };
    // Carries the same flags as the wifi entry, so the interface name is what tells a carrier
    // network from a local one.
    const NetworkInterface modem { "wwan0", true, true, false, true };
    struct Case {
        const char* name;
        std::vector<NetworkInterface> interfaces;
        Reachability expected;
    };
    // When both kinds are up the local network wins, even though the modem is listed first.
    const Case cases[] = {
        { "nothing", {}, Reachability::NotReachable },
        { "loopback only", { loopback }, Reachability::NotReachable },
        { "wifi", { loopback, wifi }, Reachability::ViaLocalNetwork },
        { "wifi down", { loopback, wifiDown }, Reachability::NotReachable },
        { "link-local address only", { cableLinkLocalOnly }, Reachability::NotReachable },
        { "cable unplugged", { cableNoCarrier }, Reachability::NotReachable },
        { "mobile modem", { loopback, modem }, Reachability::ViaCarrierNetwork },
        { "modem and wifi", { modem, wifi }, Reachability::ViaLocalNetwork },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::ReachabilityOf(c.interfaces), c.expected) << c.name;
}

TEST(Platform, DesktopReachabilityListsThisMachine)
{
    auto interfaces = Engine::DesktopReachability::ListInterfaces();
    bool hasLoopback = false;
    for (const auto& item : interfaces)
        hasLoopback = hasLoopback || item.loopback;
    // Reads the real machine, which needs a loopback interface for this to hold.
    EXPECT_TRUE(hasLoopback);
    Engine::DesktopReachability reachability;
    // The class lists the interfaces again by itself, so the comparison relies on the network not
    // changing between the two readings.
    EXPECT_EQ(reachability.GetReachability(), Engine::ReachabilityOf(interfaces));
}

}
