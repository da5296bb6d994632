/*
 * Wraps the shared star table for the engine. The constructor points each field pointer into the
 * table's arrays, derives distance and absolute magnitude from parallax, fills the Sun's slot and
 * builds the HIP lookup. setEpoch then moves every star linearly from its catalogue position and
 * refreshes the galactic copy, with the Sun kept at the origin.
 */
#include "HippData.h"

#include "Galactic.h"

#include <cmath>

HippData::HippData(std::shared_ptr<const catalog::StarTable> t)
    : table(std::move(t)), starCount(table->count), sunIndex(table->count), hip(table->hip.data()),
      ra(table->ra.data()), dec(table->dec.data()), vmag(table->vmag.data()), parallax(table->parallax.data()),
      parallaxError(table->parallaxError.data()), pmRA(table->pmRA.data()), pmDEC(table->pmDEC.data()),
      bv(table->bv.data()), vi(table->vi.data()), radialVelocity(table->radialVelocity.data()),
      temperature(table->temperature.data()), catalogPosition(table->catalogPosition.data()),
      catalogVelocity(table->catalogVelocity.data()), absMag(starCount + 1), distance(starCount + 1),
      position(table->catalogPosition), galactic(starCount + 1) {
    for (int i = 0; i < starCount; ++i) {
        // Parallax in milliarcseconds: 10 mas gives 1000/10 = 100 pc and absMag = vmag +
        // 5·log10(0.01) + 5 = vmag − 5. A star with no positive parallax gets the fixed far
        // distance and −25.
        if (parallax[i] > 0) {
            distance[i] = 1000.0f / parallax[i];
            absMag[i] = 5.0f * std::log10(parallax[i] * 0.001f) + 5.0f + vmag[i];
        } else {
            distance[i] = kNoParallaxDistance;
            absMag[i] = -25.0f;
        }
    }
    absMag[sunIndex] = 4.83f;
    distance[sunIndex] = 0.0f;
    position[sunIndex] = Vector{};
    updateGalactic();

    // A duplicated HIP number keeps its first index: insert() never replaces.
    for (int i = 0; i < starCount; ++i) hipToIndex.insert({hip[i], i});
    hipToIndex.insert({0, sunIndex});
}

HippData::~HippData() = default;

float HippData::setEpoch(float newEpoch) {
    if (newEpoch == epoch) return epoch;
    epoch = newEpoch;
    // dt is in years, because catalogVelocity is in parsecs per year.
    const float dt = newEpoch - kCatalogEpoch;
    for (int i = 0; i < starCount; ++i) {
        const Vector& p = catalogPosition[i];
        const Vector& v = catalogVelocity[i];
        position[i] = {p.x + dt * v.x, p.y + dt * v.y, p.z + dt * v.z};
    }
    updateGalactic();
    return epoch;
}

void HippData::updateGalactic() {
    for (int i = 0; i < starCount; ++i) galactic[i] = galacticAxes::fromEquatorial(position[i]);
    galactic[sunIndex] = Vector{};
}
