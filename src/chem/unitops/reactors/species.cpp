/*
 * Builds the working list in two passes, feed then reactions, growing comps, z and ids together so
 * that a position means the same species in all three.
 */
#include "chem/unitops/reactors/species.h"

namespace chem::unitops {

WorkingList extendComponents(const thermo::Components& comps, const std::vector<double>& z,
                             const std::vector<const Stoichiometry*>& reactions, UnknownSpecies* unknown) {
  WorkingList w;
  w.comps = comps;
  w.z = z;
  // Pads a short z with zeros or cuts a long one, so it matches comps before species are appended.
  w.z.resize(w.comps.size(), 0.0);
  for (size_t i = 0; i < w.comps.size(); ++i) {
    w.ids.push_back(w.comps[i].ID);
    // Of two components with the same ID, the index keeps the first position.
    w.index.emplace(w.comps[i].ID, static_cast<int>(i));
  }
  for (const Stoichiometry* nu : reactions) {
    for (const auto& [id, coeff] : *nu) {
      (void)coeff;
      if (w.index.count(id)) continue;
      auto c = thermo::Get(id);
      if (!c.ok()) {
        *unknown = UnknownSpecies{id, c.error()};
        return w;
      }
      // Indexed under the reaction's spelling, which is the one the
      // reaction's coefficients are looked up by.
      w.index.emplace(id, static_cast<int>(w.comps.size()));
      w.ids.push_back(id);
      w.comps.push_back(std::move(c).value());
      w.z.push_back(0.0);
    }
  }
  return w;
}

}  // namespace chem::unitops
