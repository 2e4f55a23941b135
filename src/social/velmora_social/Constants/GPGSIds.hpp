/*
 * Offers each platform id in two forms: as a named constant, for code that knows which achievement
 * or board it means, and as a table row, for code that walks through them or needs the name as
 * text. The rows take their id from the constant, so an id is typed in one place, while the name
 * in the row is typed by hand and has to be kept equal to the constant's. Everything is fixed at
 * compile time, so no start-up order matters. A new achievement takes a constant, a row and a
 * larger array size.
 */
#pragma once
// The game's ids on the game-services platform: one per achievement and one per leaderboard.
// Each id is the 18-character string the platform issued for this game's application; every
// achievement rule and every board reports under exactly one of them.

#include <array>
#include <string_view>

namespace Velmora::Scripts::Constants {

// One table row. Both views refer to string literals, so rows can be copied and kept freely; a row
// built from temporary text would be left pointing at nothing once that text is gone.
struct GPGSId {
  // The constant's identifier as text, with its prefix; it is not a title to show to the player.
  std::string_view name;
  // Made from a const char*, so its length is counted up to the closing zero.
  std::string_view id;
};

// The ids are plain C strings. Comparing two of them with == compares addresses and not text, so
// wrap one side in a string_view first.
class GPGSIds {
 public:
  // The class is just a scope for names, and the deleted constructor keeps anyone from creating an
  // object of it.
  GPGSIds() = delete;
  // Static constexpr members are implicitly inline since C++17, so many source files can include
  // this header without clashing definitions.
  static constexpr const char* achievement_expert_10k = "VelmAch00000000001";
  static constexpr const char* achievement_expert_50k = "VelmAch00000000002";
  static constexpr const char* achievement_expert_250k = "VelmAch00000000003";
  static constexpr const char* achievement_expert_500k = "VelmAch00000000004";
  static constexpr const char* achievement_expert_1m = "VelmAch00000000005";
  // The 25m entry stands between 1m and 5m, here and in the table, so neither the number in a name
  // nor a row's place can serve as a score threshold.
  static constexpr const char* achievement_expert_25m = "VelmAch00000000006";
  static constexpr const char* achievement_expert_5m = "VelmAch00000000007";
  static constexpr const char* achievement_x2_expert = "VelmAch00000000008";
  static constexpr const char* achievement_x3_expert = "VelmAch00000000009";
  static constexpr const char* achievement_x4_expert = "VelmAch00000000010";
  static constexpr const char* achievement_beginner_sharpshooter = "VelmAch00000000011";
  static constexpr const char* achievement_skilled_sharpshooter = "VelmAch00000000012";
  static constexpr const char* achievement_true_sharpshooter = "VelmAch00000000013";
  static constexpr const char* achievement_better_than_the_developer = "VelmAch00000000014";
  // The hardcore group repeats the ten endings of the expert group in the same order. In the table
  // it starts at index 14 and the expert group at 0, so expert_50k is row 1 and hardcore_50k row
  // 15. That distance lasts only until a row is put in between; use the names.
  static constexpr const char* achievement_hardcore_10k = "VelmAch00000000015";
  static constexpr const char* achievement_hardcore_50k = "VelmAch00000000016";
  static constexpr const char* achievement_hardcore_250k = "VelmAch00000000017";
  static constexpr const char* achievement_hardcore_500k = "VelmAch00000000018";
  static constexpr const char* achievement_hardcore_1m = "VelmAch00000000019";
  static constexpr const char* achievement_hardcore_25m = "VelmAch00000000020";
  static constexpr const char* achievement_hardcore_5m = "VelmAch00000000021";
  static constexpr const char* achievement_x2_hardcore = "VelmAch00000000022";
  static constexpr const char* achievement_x3_hardcore = "VelmAch00000000023";
  static constexpr const char* achievement_x4_hardcore = "VelmAch00000000024";
  // Three series open with beginner and skilled: sharpshooter, sniper and shooter. Their third
  // names follow no common pattern (true_sharpshooter, sniper, hitman), so they cannot be put
  // together from a prefix.
  static constexpr const char* achievement_beginner_sniper = "VelmAch00000000025";
  static constexpr const char* achievement_skilled_sniper = "VelmAch00000000026";
  static constexpr const char* achievement_sniper = "VelmAch00000000027";
  // The doubled underscore belongs to the name and is repeated in the table row; a search by name
  // with a single one finds nothing.
  static constexpr const char* achievement_sieve__butterfingers = "VelmAch00000000028";
  static constexpr const char* achievement_bad_start = "VelmAch00000000029";
  static constexpr const char* achievement_time_attack_mode = "VelmAch00000000030";
  static constexpr const char* achievement_no_safety_net_mode = "VelmAch00000000031";
  static constexpr const char* achievement_beginner_shooter = "VelmAch00000000032";
  static constexpr const char* achievement_skilled_shooter = "VelmAch00000000033";
  static constexpr const char* achievement_hitman = "VelmAch00000000034";
  static constexpr const char* achievement_my_first_hexagon = "VelmAch00000000035";
  static constexpr const char* achievement_25_hexagons = "VelmAch00000000036";
  static constexpr const char* achievement_100_hexagons = "VelmAch00000000037";
  static constexpr const char* achievement_2_balls_1_slot = "VelmAch00000000038";
  static constexpr const char* achievement_3_balls_1_slot = "VelmAch00000000039";
  static constexpr const char* achievement_all_but_1 = "VelmAch00000000040";
  static constexpr const char* achievement_1_out_of_2 = "VelmAch00000000041";
  static constexpr const char* achievement_cylinder = "VelmAch00000000042";
  static constexpr const char* achievement_cleaner = "VelmAch00000000043";
  // The endings x2, x3 and x4 occur in four families: expert, hardcore, specialist and slot. A
  // mix-up still compiles, so check the whole name.
  static constexpr const char* achievement_x2_specialist = "VelmAch00000000044";
  static constexpr const char* achievement_x3_specialist = "VelmAch00000000045";
  static constexpr const char* achievement_x4_specialist = "VelmAch00000000046";
  static constexpr const char* achievement_x2_slot = "VelmAch00000000047";
  static constexpr const char* achievement_x3_slot = "VelmAch00000000048";
  static constexpr const char* achievement_x4_slot = "VelmAch00000000049";
  // Not the same achievement as no_safety_net_mode above, in spite of the close names; each has
  // its own id.
  static constexpr const char* achievement_without_a_safety_net = "VelmAch00000000050";
  static constexpr const char* achievement_on_the_edge = "VelmAch00000000051";
  static constexpr const char* achievement_welcome_to_velmora = "VelmAch00000000052";
  static constexpr const char* achievement_welcome_back = "VelmAch00000000053";
  static constexpr const char* achievement_follower = "VelmAch00000000054";
  // The last achievement, at index 54 of the table. One more after it means raising the array size
  // from 55 to 56.
  static constexpr const char* achievement_fan = "VelmAch00000000055";
  // Board ids have the same C++ type as achievement ids, so the compiler does not notice one
  // passed in place of the other; the prefix is what tells them apart in code.
  static constexpr const char* leaderboard_normal = "VelmBrd00000000001";
  // This board and the next each name a mode together with one difficulty: time attack with
  // expert, no safety net with hardcore. No constant exists for the opposite pairings.
  static constexpr const char* leaderboard_time_attack_expert = "VelmBrd00000000002";
  static constexpr const char* leaderboard_no_safety_net_hardcore = "VelmBrd00000000003";

  // Every achievement id, then every board id, with the name of its constant.
  static constexpr std::array<GPGSId, 55> Achievements{{
      {"achievement_expert_10k", achievement_expert_10k},
      {"achievement_expert_50k", achievement_expert_50k},
      {"achievement_expert_250k", achievement_expert_250k},
      {"achievement_expert_500k", achievement_expert_500k},
      {"achievement_expert_1m", achievement_expert_1m},
      {"achievement_expert_25m", achievement_expert_25m},
      {"achievement_expert_5m", achievement_expert_5m},
      {"achievement_x2_expert", achievement_x2_expert},
      {"achievement_x3_expert", achievement_x3_expert},
      {"achievement_x4_expert", achievement_x4_expert},
      {"achievement_beginner_sharpshooter", achievement_beginner_sharpshooter},
      {"achievement_skilled_sharpshooter", achievement_skilled_sharpshooter},
      {"achievement_true_sharpshooter", achievement_true_sharpshooter},
      {"achievement_better_than_the_developer", achievement_better_than_the_developer},
      {"achievement_hardcore_10k", achievement_hardcore_10k},
      {"achievement_hardcore_50k", achievement_hardcore_50k},
      {"achievement_hardcore_250k", achievement_hardcore_250k},
      {"achievement_hardcore_500k", achievement_hardcore_500k},
      {"achievement_hardcore_1m", achievement_hardcore_1m},
      {"achievement_hardcore_25m", achievement_hardcore_25m},
      {"achievement_hardcore_5m", achievement_hardcore_5m},
      {"achievement_x2_hardcore", achievement_x2_hardcore},
      {"achievement_x3_hardcore", achievement_x3_hardcore},
      {"achievement_x4_hardcore", achievement_x4_hardcore},
      {"achievement_beginner_sniper", achievement_beginner_sniper},
      {"achievement_skilled_sniper", achievement_skilled_sniper},
      {"achievement_sniper", achievement_sniper},
      {"achievement_sieve__butterfingers", achievement_sieve__butterfingers},
      {"achievement_bad_start", achievement_bad_start},
      {"achievement_time_attack_mode", achievement_time_attack_mode},
      {"achievement_no_safety_net_mode", achievement_no_safety_net_mode},
      {"achievement_beginner_shooter", achievement_beginner_shooter},
      {"achievement_skilled_shooter", achievement_skilled_shooter},
      {"achievement_hitman", achievement_hitman},
      {"achievement_my_first_hexagon", achievement_my_first_hexagon},
      {"achievement_25_hexagons", achievement_25_hexagons},
      {"achievement_100_hexagons", achievement_100_hexagons},
      {"achievement_2_balls_1_slot", achievement_2_balls_1_slot},
      {"achievement_3_balls_1_slot", achievement_3_balls_1_slot},
      {"achievement_all_but_1", achievement_all_but_1},
      {"achievement_1_out_of_2", achievement_1_out_of_2},
      {"achievement_cylinder", achievement_cylinder},
      {"achievement_cleaner", achievement_cleaner},
      {"achievement_x2_specialist", achievement_x2_specialist},
      {"achievement_x3_specialist", achievement_x3_specialist},
      {"achievement_x4_specialist", achievement_x4_specialist},
      {"achievement_x2_slot", achievement_x2_slot},
      {"achievement_x3_slot", achievement_x3_slot},
      {"achievement_x4_slot", achievement_x4_slot},
      {"achievement_without_a_safety_net", achievement_without_a_safety_net},
      {"achievement_on_the_edge", achievement_on_the_edge},
      {"achievement_welcome_to_velmora", achievement_welcome_to_velmora},
      {"achievement_welcome_back", achievement_welcome_back},
      {"achievement_follower", achievement_follower},
      {"achievement_fan", achievement_fan},
  }};
  // Kept apart from Achievements, so a loop over one kind does not meet the other. In both tables
  // the size is written by hand: a row too many fails to compile, but a row too few compiles and
  // leaves a last entry with empty name and id. With a size of 4 and these three rows, index 3
  // would be such an entry.
  static constexpr std::array<GPGSId, 3> Leaderboards{{
      {"leaderboard_normal", leaderboard_normal},
      {"leaderboard_time_attack_expert", leaderboard_time_attack_expert},
      {"leaderboard_no_safety_net_hardcore", leaderboard_no_safety_net_hardcore},
  }};
};

}  // namespace Velmora::Scripts::Constants
