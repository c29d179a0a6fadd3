/*
 * Defines the probe's two shared logs and registers it with its label field.
 */
#include "PhysicsFixture.hpp"

namespace gb::test {

std::vector<std::string> PhysicsProbe::log;
std::vector<std::string> PhysicsProbe::others;

GB_REGISTER(PhysicsProbe).Field(GB_MEMBER(label));

}  // namespace gb::test
