#include "sun/transmitters.h"

#include <array>
#include <cctype>

namespace {

// Kept line for line equal to data/transmitters.csv (checked by a test).
constexpr std::array kTransmitters = {
    Transmitter{"DHO", 23.4, {53.0820, 7.6160}, "Rhauderfehn, Germany"},
    Transmitter{"GBZ", 19.58, {54.9111, -3.2800}, "Anthorn, United Kingdom"},
    Transmitter{"GQD", 22.1, {54.9111, -3.2800}, "Anthorn, United Kingdom"},
    Transmitter{"HWU", 21.75, {46.7131, 1.2453}, "Rosnay, France"},
    Transmitter{"ICV", 20.27, {40.9062, 9.7133}, "Tavolara, Sardinia, Italy"},
    Transmitter{"NSY", 45.9, {37.1256, 14.4364}, "Niscemi, Sicily, Italy"},
    Transmitter{"NAA", 24.0, {44.6333, -67.2833}, "Cutler, Maine, USA"},
    Transmitter{"NLK", 24.8, {48.2037, -121.9167}, "Jim Creek, Washington, USA"},
    Transmitter{"NPM", 21.4, {21.4394, -158.1874}, "Lualualei, Hawaii, USA"},
    Transmitter{"NWC", 19.8, {-21.8164, 114.1656}, "Exmouth, Australia"},
    Transmitter{"TFK", 37.5, {63.8503, -22.4667}, "Grindavik, Iceland"},
    Transmitter{"NRK",
                37.5,
                {63.8503, -22.4667},
                "Grindavik, Iceland (the TFK carrier as observers name it)"},
    Transmitter{"NML", 25.2, {46.3658, -98.3356}, "LaMoure, North Dakota, USA"},
    Transmitter{"JJI", 22.2, {32.0831, 130.8281}, "Ebino, Miyazaki, Japan"},
};

bool names(std::string_view call_sign, std::string_view station) {
    if (station.size() < call_sign.size()) return false;
    for (std::size_t i = 0; i < call_sign.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(station[i])) != call_sign[i]) return false;
    for (std::size_t i = call_sign.size(); i < station.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(station[i]))) return false;
    return true;
}

}  // namespace

std::span<const Transmitter> transmitters() {
    return kTransmitters;
}

std::optional<Transmitter> find_transmitter(std::string_view station) {
    while (!station.empty() && station.front() == ' ') station.remove_prefix(1);
    while (!station.empty() && station.back() == ' ') station.remove_suffix(1);
    for (const Transmitter& transmitter : kTransmitters)
        if (names(transmitter.call_sign, station)) return transmitter;
    return std::nullopt;
}
