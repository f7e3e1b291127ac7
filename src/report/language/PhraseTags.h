// The phrase tags of the report languages. Every fixed word or phrase of a report is read from
// the phrase table of the report language by one of these indices; the language files name the
// phrases by the tags' names. The indices are the contract between the language files' loader
// and every reader of the table, so a tag never moves.
#pragma once

#include <QStringView>

namespace rw {

namespace Phrase {

enum Tag : int {
    // 0-24: report title, section titles and the volume word
    ROOTMERE_REPORT = 0,
    FRONT_PAGE_SECT = 1,
    INTRODUCTION_SECT = 2,
    PATERNAL_ANCESTRY_SECT = 3,
    MATERNAL_ANCESTRY_SECT = 4,
    DESCENDANTS_SECT = 5,
    DIRECT_RELATIONS_SECT = 6,
    INDIRECTLY_RELATED_SECT = 7,
    UNCONNECTED_SECTION_SECT = 8,
    NAME_DERIVATIONS_SECT = 9,
    FAMILY_TREES_SECT = 10,
    MEDIA_SECT = 11,
    PHOTOGRAPHS_SECT = 12,
    PLACES_OF_REST_SECT = 13,
    DOCUMENTS_SECT = 14,
    NOTES_SECT = 15,
    SOURCES_SECT = 16,
    INDEX_OF_OCCUPATIONS_SECT = 17,
    INDEX_OF_PLACES_SECT = 18,
    INDEX_OF_DATES_SECT = 19,
    INDEX_OF_ANNIVERSARIES_SECT = 20,
    RELATIONSHIP_PATHS_SECT = 21,
    INDEX_OF_INDIVIDUALS_SECT = 22,
    INDEX_SECT = 23,
    VOLUME = 24,
    // 25-57: event sentences of a person: birth, christening, baptism, blessing, marriage,
    //   children, adoption, employment, residence, moving, bar and bat mitzvah, census,
    //   custom events, parentage at birth
    WAS_BORN = 25,
    WAS_CHRISTENED = 26,
    WAS_NOT_CHRISTENED = 27,
    WAS_BAPTIZED = 28,
    WAS_NOT_BAPTIZED = 29,
    WAS_BLESSED = 30,
    WAS_NOT_BLESSED = 31,
    WAS_MARRIED = 32,
    WAS_NOT_MARRIED = 33,
    HAD_KIDS = 34,
    WAS_ADOPTED = 35,
    ADOPTED_BY = 36,
    ADOPTED_AND_BY = 37,
    BECAME_EMPLOYED_AS = 38,
    WAS_EMPLOYED_AS = 39,
    INDEFINITE_A_M = 40,
    INDEFINITE_AN_M = 41,
    WAS_EMPLOYED = 42,
    RESIDED = 43,
    MOVE_HESHE_AFTER_DATE = 44,
    BECAME_B_MITZVAH = 45,
    DID_NOT_BECOME_B_MITZVAH = 46,
    WAS_IN_CENSUS = 47,
    EVENT_CUSTOM = 48,
    FAMILY_WAS_IN_CENSUS = 49,
    BORN_AS_MALE_TO = 50,
    BORN_AS_FEMALE_TO = 51,
    BORN_TO = 52,
    WAS_BORN_END_VERB = 53,
    ASSUMED_PARENTHOOD_OF_M = 54,
    FATHERED = 55,
    GAVE_BIRTH_TO = 56,
    GAVE_BIRTH_TO_END = 57,
    // 58-75: date and place phrases
    DATE_ESTIMATED = 58,
    DATE_WFT_ESTIMATE = 59,
    EVENT_AT_ADDRESS = 60,
    EVENT_IN_PLACE = 61,
    EVENT_ON_DATE = 62,
    EVENT_IN_MONTHYEAR = 63,
    DATE_ON = 64,
    DATE_ON_SUFF = 65,
    DATE_IN_M = 66,
    DATE_IN_Y = 67,
    DATE_UNTIL = 68,
    DATE_YEAR_UNKNOWN = 69,
    OF_DEATHCAUSE = 70,
    DATE_BEFORE = 71,
    DATE_ABOUT = 72,
    DATE_AFTER = 73,
    DATE_BETWEEN = 74,
    DATE_AND = 75,
    // 76-84: ages
    AGE_MORE_THAN = 76,
    AGE_LESS_THAN = 77,
    AGE_AS_AN_INFANT = 78,
    AGE_AS_A_CHILD = 79,
    AGE_STILLBORN = 80,
    AGE_DAYS = 81,
    AGE_MONTHS = 82,
    AGE_YEARS = 83,
    AGE_YEARS_ONLY = 84,
    // 85-96: month names
    JANUARY = 85,
    FEBRUARY = 86,
    MARCH = 87,
    APRIL = 88,
    MAY = 89,
    JUNE = 90,
    JULY = 91,
    AUGUST = 92,
    SEPTEMBER = 93,
    OCTOBER = 94,
    NOVEMBER = 95,
    DECEMBER = 96,
    // 97-125: engagement, pronouns and verbs, place prepositions, divorce, annulment and
    //   marriage sentences
    THEY_BECAME_ENGAGED = 97,
    PERSON_BECAME_ENGAGED = 98,
    HAVING_BECOME_ENGAGED = 99,
    GENERAL_THEY = 100,
    GENERAL_THEIR = 101,
    VERB_WERE = 102,
    GENERAL_HE = 103,
    GENERAL_SHE = 104,
    VERB_WAS = 105,
    PLACE_AT = 106,
    PLACE_IN = 107,
    PLACE_TO = 108,
    PLACE_FROM = 109,
    HESHE_DIVORCED = 110,
    THEY_DIVORCED = 111,
    HESHE_LATER_DIVORCED = 112,
    THEY_LATER_DIVORCED = 113,
    MARRIAGE_WAS_ANNULLED = 114,
    WAS_DIVORCED = 115,
    WERE_DIVORCED = 116,
    HESHE_WAS_DIVORCED = 117,
    THEY_WERE_DIVORCED = 118,
    MARRIED = 119,
    WAS_NOT_MARRIED_TO = 120,
    WERE_NOT_MARRIED = 121,
    PERSON_WAS_NOT_MARRIED = 122,
    PERSON_WAS_MARRIED = 123,
    NO_RECORDED_FAMILY_DETAILS = 124,
    ALSO_FOLLOWING_INFO_FAMILY = 125,
    // 126-145: age phrases at events, partners and marriages
    AGED = 126,
    AGED_ABOUT = 127,
    AGED_WHEN_OLDER_THAN = 128,
    AGED_WHEN_YOUNGER_THAN = 129,
    AGED_FROM_INFANCY = 130,
    AGED_FROM_AGE = 131,
    AGED_FROM_AGE_ABOUT = 132,
    HAD_PARTNERS_M = 133,
    HAD_PARTNERS_F = 134,
    HAD_PARTNERSHIPS = 135,
    WAS_MARRIED_TO = 136,
    WAS_MARRIED_AND_TO = 137,
    WAS_MARRIED_END_VERB = 138,
    WAS_ALSO_PARTNER_OF_M = 139,
    WAS_PARTNER_OF_M = 140,
    WAS_ALSO_PARTNER_OF_F = 141,
    WAS_PARTNER_OF_F = 142,
    WHEN_AGED_PERSON = 143,
    WHEN_AGED_COUPLE = 144,
    WHEN_AGED_COUPLE_RESP = 145,
    // 146-164: children of a couple, relationship routes and kinds of parenthood, born and died
    BIRTH_HAD_SINGLE = 146,
    BIRTH_HAD_COUPLE = 147,
    BIRTH_CHILD = 148,
    BIRTH_CHILDREN = 149,
    BIRTH_SON = 150,
    BIRTH_DAUGHTER = 151,
    VIA_UNMARRIED = 152,
    VIA_X_MARRIAGES = 153,
    VIA_X_MARRIAGES_RELATIONSHIPS = 154,
    VIA_A_RELATIONSHIP = 155,
    VIA_N_RELATIONSHIPS = 156,
    VIA_AN_ADOPTION = 157,
    VIA_N_ADOPTIONS = 158,
    REL_UNDETERMINED = 159,
    BY_ADOPTION = 160,
    BY_FOSTERING = 161,
    BY_SEALED_ADOPTION = 162,
    GENERAL_BORN = 163,
    GENERAL_DIED = 164,
    // 165-168: ordinal suffixes, first part
    Nth1 = 165,
    Nth2 = 166,
    Nth3 = 167,
    Nth4 = 168,
    // 169-179: known-as phrase, relationship options, step and in-law prefixes and suffix,
    //   indirect relation
    WAS_GENERALLY_KNOWN_AS = 169,
    LOWERCASE_RELATION = 170,
    GREAT_GREAT_LIMIT = 171,
    REMOVED_COUSINS = 172,
    ALSO_RECORDED_AS = 173,
    STEP_PREFIX_M = 174,
    STEP_PREFIX_F = 175,
    IN_LAW_PREFIX_M = 176,
    IN_LAW_PREFIX_F = 177,
    IN_LAW_SUFFIX = 178,
    REL_INDIRECT = 179,
    // 180-207: relationship words
    REL_HUSBAND = 180,
    REL_WIFE = 181,
    REL_PARTNER = 182,
    REL_SON = 183,
    REL_DAUGHTER = 184,
    REL_CHILD = 185,
    REL_CHILDREN = 186,
    REL_SIBLING = 187,
    REL_MOTHER = 188,
    REL_FATHER = 189,
    REL_BROTHER = 190,
    REL_SISTER = 191,
    REL_UNCLE = 192,
    REL_AUNT = 193,
    REL_GRANDMOTHER = 194,
    REL_GRANDFATHER = 195,
    REL_GRANDSON = 196,
    REL_GRANDDAUGHTER = 197,
    REL_GREAT_UP = 198,
    REL_NEPHEW = 199,
    REL_NIECE = 200,
    REL_NEPHEW_NIECE = 201,
    REL_COUSIN_M = 202,
    REL_COUSIN_F = 203,
    REL_GREAT_UNCLE = 204,
    REL_GREAT_AUNT = 205,
    REL_GREAT_NEPHEW = 206,
    REL_GREAT_NIECE = 207,
    // 208-280: report furniture: creation date, see and see-also, notes and sources,
    //   removal and repetition words, contents, generations, ancestors and descendants,
    //   family trees, conjunctions and possessive pronouns, images, table titles, source
    //   levels, calendars, media kinds, publication and repository words
    CREATED_ON = 208,
    INDIVIDUAL_DETAILS = 209,
    GENERAL_SEE = 210,
    GENERAL_SEE_ALSO = 211,
    GENERAL_NOTE = 212,
    GENERAL_NOTES = 213,
    THIS_NOTE = 214,
    GENERAL_SOURCE = 215,
    GENERAL_SOURCES = 216,
    THIS_SOURCE = 217,
    CITED_BY = 218,
    APPLIES_TO = 219,
    APPLIES = 220,
    ONE_STEP_REMOVED = 221,
    STEPS_REMOVED = 222,
    MORE_THAN = 223,
    ONCE = 224,
    TWICE = 225,
    N_TIMES = 226,
    N_TIMES_GREAT_UP = 227,
    UNSPECIFIED_YEARS = 228,
    IMMEDIATE_FAMILY = 229,
    CONTENTS = 230,
    CONTINUED = 231,
    GENERATION = 232,
    INDIRECT_VIA = 233,
    ANCESTORS = 234,
    DESCENDANTS = 235,
    SHOWN_IN_TREE = 236,
    SHOWN_WITHIN_TREE = 237,
    FAMILY_TREE = 238,
    ALL_NOTES_INCORPORATED = 239,
    GENERAL_AND = 240,
    GENERAL_VIA = 241,
    GENERAL_OF_DESCRIBE = 242,
    GENERAL_AS = 243,
    GENERAL_ANOTHER = 244,
    GENERAL_HIS_M = 245,
    GENERAL_HER_M = 246,
    GENERAL_HIS_F = 247,
    GENERAL_HER_F = 248,
    IMAGE = 249,
    IMAGES = 250,
    RELATES_TO = 251,
    RELATE_TO = 252,
    NO_RECORDED_PARENTS_FAMILY = 253,
    THIS_FAMILY_SHOWN_AS_TREE = 254,
    THIS_FAMILY_SHOWN_WITHIN_TREE = 255,
    TITLE_REF = 256,
    TITLE_TREE = 257,
    TITLE_NAME = 258,
    TITLE_RELATIONSHIP = 259,
    SOURCE_LEVEL_0 = 260,
    SOURCE_LEVEL_1 = 261,
    SOURCE_LEVEL_2 = 262,
    SOURCE_LEVEL_3 = 263,
    SOURCE_LEVEL_X = 264,
    SOURCE_LEVEL_QUAL = 265,
    SOURCE_PAGE = 266,
    CAL_FRENCH = 267,
    CAL_HEBREW = 268,
    CAL_JULIAN = 269,
    PICTURE_SINGULAR = 270,
    PHOTOGRAPH_SINGULAR = 271,
    DOCUMENT_SINGULAR = 272,
    PLACE_OF_REST_SINGULAR = 273,
    IMAGE_FROM = 274,
    IMAGE_CROPPED_FROM = 275,
    GENERAL_BY = 276,
    GENERAL_IN = 277,
    PUBLISHED_IN = 278,
    REPOSITORY = 279,
    UNDETERMINED = 280,
    // 281-305: event names
    EVENT_BIRTH = 281,
    EVENT_CHRISTENING = 282,
    EVENT_BAPTISM = 283,
    EVENT_BLESSING = 284,
    EVENT_ADOPTION = 285,
    EVENT_EDUCATION = 286,
    EVENT_GRADUATION = 287,
    EVENT_RETIREMENT = 288,
    EVENT_OCCUPATION = 289,
    EVENT_RESIDENCE = 290,
    EVENT_EMIGRATION = 291,
    EVENT_IMMIGRATION = 292,
    EVENT_NATURALIZATION = 293,
    EVENT_BAR_MITZVAH = 294,
    EVENT_BAS_MITZVAH = 295,
    EVENT_BAT_MITZVAH = 296,
    EVENT_DEATH = 297,
    EVENT_CREMATION = 298,
    EVENT_BURIAL = 299,
    EVENT_CENSUS = 300,
    EVENT_NAME = 301,
    EVENT_MARRIAGE = 302,
    EVENT_ENGAGEMENT = 303,
    EVENT_DIVORCE = 304,
    EVENT_ANNULMENT = 305,
    // 306-310: generation names
    GEN_PEERS = 306,
    GEN_PARENTS = 307,
    GEN_GRANDPARENTS = 308,
    GEN_CHILDREN = 309,
    GEN_GRANDCHILDREN = 310,
    // 311-334: further event sentences and cousin removal
    GRADUATED = 311,
    RETIRED = 312,
    WAS_NOT_EDUCATED = 313,
    DID_NOT_GRADUATE = 314,
    DID_NOT_RETIRE = 315,
    EMIGRATED = 316,
    EMIGRATED_FROM = 317,
    IMMIGRATED = 318,
    IMMIGRATED_TO = 319,
    WAS_NATURALIZED = 320,
    WAS_NOT_NATURALIZED = 321,
    DIED = 322,
    DIED_OF = 323,
    IS_STILL_ALIVE = 324,
    IS_NO_LONGER_LIVING = 325,
    WAS_BURIED = 326,
    WAS_NOT_BURIED = 327,
    WAS_LAID_TO_REST = 328,
    WAS_CREMATED = 329,
    WAS_NOT_CREMATED = 330,
    ALSO_RECORDED_FOR = 331,
    WAS_EDUCATED = 332,
    COUSIN_REMOVED_ONCE = 333,
    COUSIN_REMOVED_X_TIMES = 334,
    // 335-360: further relationship words: spouse, half, ex-, step-, in-law and adoptive
    //   relations, by marriage
    REL_SPOUSE = 335,
    REL_HALF_SIBLING = 336,
    REL_GRANDCHILD = 337,
    REL_GREAT_NEPHEW_NIECE = 338,
    REL_PARENT = 339,
    REL_UNCLE_AUNT = 340,
    REL_GRANDPARENT = 341,
    REL_GREAT_UNCLE_AUNT = 342,
    REL_HALF_BROTHER = 343,
    REL_HALF_SISTER = 344,
    REL_EX_WIFE = 345,
    REL_STEP_MOTHER = 346,
    REL_DAUGHTER_IN_LAW = 347,
    REL_SISTER_IN_LAW = 348,
    REL_EX_HUSBAND = 349,
    REL_STEP_FATHER = 350,
    REL_SON_IN_LAW = 351,
    REL_BROTHER_IN_LAW = 352,
    REL_STEP_GRANDFATHER = 353,
    REL_STEP_GRANDMOTHER = 354,
    ADOPTIVE_FATHER = 355,
    ADOPTIVE_MOTHER = 356,
    ADOPTED_CHILD = 357,
    ADOPTED_SON = 358,
    ADOPTED_DAUGHTER = 359,
    REL_BY_MARRIAGE = 360,
    // 361-370: reverse possessive, placeholders for unnamed persons, page word and subject titles
    REVERSE_POSSESSIVE = 361,
    UNK_MR = 362,
    UNK_MS = 363,
    UNK_MR_MS = 364,
    UNK_UNKNOWN = 365,
    UNK_DATED = 366,
    GENERAL_PAGE = 367,
    SUBJECT_REPORT = 368,
    SUBJECT_SECTION = 369,
    SUBJECT_UNC_SECT = 370,
    // 371-398: possessive substitution tags and the possessive forms of names
    SUB_OF_COUSIN_M = 371,
    SUB_OF_COUSIN_F = 372,
    SUB_OF_UNCLE = 373,
    SUB_OF_AUNT = 374,
    SUB_OF_NEPHEW = 375,
    SUB_OF_NIECE = 376,
    SUB_OF_GRANDSON = 377,
    SUB_OF_GRANDDAUGHTER = 378,
    SUB_OF_GRANDFATHER = 379,
    SUB_OF_GRANDMOTHER = 380,
    SUB_OF_FATHER = 381,
    SUB_OF_MOTHER = 382,
    SUB_OF_BROTHER = 383,
    SUB_OF_SISTER = 384,
    SUB_OF_SIBLING = 385,
    SUB_OF_SON = 386,
    SUB_OF_DAUGHTER = 387,
    SUB_OF_CHILD = 388,
    SUB_OF_HUSBAND = 389,
    SUB_OF_WIFE = 390,
    SUB_OF_PARTNER_M = 391,
    SUB_OF_PARTNER_F = 392,
    POSSESSIVE_NAME_FIRST = 393,
    NAME_POSSESSIVE_PREF = 394,
    REVERSE_POSSESSIVE_DEFAULT = 395,
    GENERAL_OF_POSSESS = 396,
    OF_SUBSTITUTIONS = 397,
    NAME_POSSESSIVE_SUFF = 398,
    // 399-427: relationship-path preambles, numerals one by gender, peer generation,
    //   indefinite articles, assumed parenthood, natural children, cousin removal up and
    //   down, cousin distance, greats downwards, causes-of-death section
    REL_PATH_PREAMBLE_1 = 399,
    REL_PATH_PREAMBLE_2 = 400,
    ONE_F = 401,
    ONE_M = 402,
    ONE_N = 403,
    PEER_GENERATION = 404,
    PEER_GENERATION_OF = 405,
    INDEFINITE_A_F = 406,
    INDEFINITE_AN_F = 407,
    AGE_AFTER_VERB = 408,
    ASSUMED_PARENTHOOD_OF_F = 409,
    ASSUMED_PARENTHOOD_OF_P = 410,
    AND_ASSUMED_PARENTHOOD_OF_S_S = 411,
    AND_ASSUMED_PARENTHOOD_OF_S_P = 412,
    NATURAL_CHILD = 413,
    NATURAL_CHILDREN = 414,
    FATHERED_AND = 415,
    GAVE_BIRTH_TO_AND = 416,
    AND_ASSUMED_PARENTHOOD_OF_P_S = 417,
    AND_ASSUMED_PARENTHOOD_OF_P_P = 418,
    NAME_POSSESSIVE_PREF_ALT = 419,
    COUSIN_REMOVED_UP_M = 420,
    COUSIN_REMOVED_UP_F = 421,
    COUSIN_REMOVED_DOWN_M = 422,
    COUSIN_REMOVED_DOWN_F = 423,
    COUSIN_DISTANCE = 424,
    REL_GREAT_DOWN = 425,
    N_TIMES_GREAT_DOWN = 426,
    CAUSES_OF_DEATH_SECT = 427,
    // 428-440: ordinal suffixes, second part, with employment and image words
    Nth5 = 428,
    Nth6 = 429,
    Nth7 = 430,
    Nth8 = 431,
    Nth9 = 432,
    Nth10 = 433,
    EMPLOYED_AS = 434,
    EMPLOYED_WITH = 435,
    ANOTHER_IMAGE = 436,
    IMAGE_OTHER = 437,
    THIS_IMAGE = 438,
    Nth11 = 439,
    Nth12 = 440,
    // 441-453: born to, sons and daughters, eras, excess children, associations, married times
    BORN_TO_AND = 441,
    BIRTH_SONS = 442,
    BIRTH_DAUGHTERS = 443,
    ERA_BC = 444,
    ERA_AD = 445,
    ERA_BCE = 446,
    ERA_CE = 447,
    EXCESS_CHILDREN_1 = 448,
    EXCESS_CHILDREN_2 = 449,
    EXCESS_CHILDREN_3 = 450,
    ASSOCIATION_WITH = 451,
    EVENT_ASSOCIATION = 452,
    MARRIED_TIMES = 453,
    // 454-465: attributes, will and probate, living-person placeholders
    ATTR_CAST = 454,
    ATTR_DSCR = 455,
    ATTR_IDNO = 456,
    ATTR_NATI = 457,
    ATTR_PROP = 458,
    ATTR_RELI = 459,
    ATTR_SSN = 460,
    ATTR_TITL = 461,
    EVENT_WILL = 462,
    EVENT_PROBATE = 463,
    LIVING_PERSON_FIRST = 464,
    LIVING_PERSON_LAST = 465,
    // 466-484: maps, appendix, preface and association sections, association and
    //   partnership words, date ranges, partner and friend relation kinds, event of no
    //   recognised kind
    MAPS_SECT = 466,
    MAP_INCLUDED_1 = 467,
    MAP_INCLUDED_2 = 468,
    MAP_INCLUDED_3 = 469,
    APPENDIX_SECT = 470,
    PREFACE_SECT = 471,
    ASSOCIATED_SECTION_SECT = 472,
    ASSOCIATED_INDIVIDUALS_SECT = 473,
    UNCONNECTED_INDIVIDUALS_SECT = 474,
    ASSOCIATED_WITH = 475,
    ASSOCIATED_AS = 476,
    BECAME_PARTNERS = 477,
    DATE_FROM = 478,
    DATE_TO = 479,
    QX_PARTNERS = 480,
    QX_FRIENDS = 481,
    QX_REL_OTHER = 482,
    QX_REL_UNKNOWN = 483,
    EVENT_UNKNOWN = 484,
    // 485-497: church ordinances and further family events
    EVENT_CONF = 485,
    EVENT_FCOM = 486,
    EVENT_ORDN = 487,
    EVENT_BAPL = 488,
    EVENT_CONL = 489,
    EVENT_ENDL = 490,
    EVENT_SLGC = 491,
    EVENT_DIVF = 492,
    EVENT_MARB = 493,
    EVENT_MARC = 494,
    EVENT_MARL = 495,
    EVENT_MARS = 496,
    EVENT_SLGS = 497,
    // 498-509: citations, fostering and the word for including
    GENERAL_CITATION = 498,
    GENERAL_CITATIONS = 499,
    WAS_FOSTERED = 500,
    FOSTERED_BY = 501,
    FOSTERED_AND_BY = 502,
    VIA_FOSTERING = 503,
    FOSTER_FATHER = 504,
    FOSTER_MOTHER = 505,
    FOSTER_CHILD = 506,
    FOSTER_DAUGHTER = 507,
    FOSTER_SON = 508,
    GENERAL_INCLUDING = 509,
    // 510-516: weekday names
    SUNDAY = 510,
    MONDAY = 511,
    TUESDAY = 512,
    WEDNESDAY = 513,
    THURSDAY = 514,
    FRIDAY = 515,
    SATURDAY = 516,
    // 517-538: subject associations section, address fields, physical description fields,
    //   date abbreviations, number of marriages, quote marks, name order and the tree
    //   titles of the other sections
    SUBJECT_ASSOC_SECT = 517,
    ADDR_TELEPHONE = 518,
    ADDR_FAX = 519,
    ADDR_INTERNET = 520,
    ADDR_EMAIL = 521,
    DSCR_HAIR = 522,
    DSCR_EYES = 523,
    DSCR_HEIGHT = 524,
    DSCR_WEIGHT = 525,
    DSCR_DESC = 526,
    DSCR_MEDICAL = 527,
    DSCR_PHYSICAL = 528,
    DATEABB_AFTER = 529,
    DATEABB_BEFORE = 530,
    DATEABB_ESTIMATED = 531,
    DATEABB_ABOUT = 532,
    ATTR_MARRIAGES = 533,
    QUOTEMARKS = 534,
    NAME_LAST_FIRST = 535,
    INDIRECT_TREE = 536,
    UNCONNECTED_TREE = 537,
    ASSOCIATES_TREE = 538,
    // 539: the mark of a rite of the Latter-day Saints in an event sentence
    LDS_RITE = 539,
    // The singular units of ages; a language without them says "1 years".
    AGE_DAY = 540,
    AGE_MONTH = 541,
    AGE_YEAR = 542,
    AGE_YEAR_ONLY = 543,
    // The words that join a relative to the relative it belongs to, where the owner follows
    // ("zoon van de neef")
    REL_OF_RELATIVE = 544,
    // 545: the bracket after a child adopted by one partner, in the child's gender
    ADOPTED_BY_PARTNER = 545,
    // 546-549: what a person was to an associate who recorded the role ("was godfather to"),
    //   the associate's name after it or at its "<name>"
    ASSOCIATED_AS_GODFATHER = 546,
    ASSOCIATED_AS_GODMOTHER = 547,
    ASSOCIATED_AS_WITNESS = 548,
    ASSOCIATED_AS_FRIEND = 549,
    // The nephew and niece through a sister where the language names them apart from a
    // brother's (REL_NEPHEW, REL_NIECE); empty where it does not
    REL_NEPHEW_BY_SISTER = 550,
    REL_NIECE_BY_SISTER = 551,
    // The father's brother where the language names him apart from the mother's (REL_UNCLE)
    REL_PATERNAL_UNCLE = 552,
    // The words a great-uncle or great-aunt takes after the line it belongs to, as {male/female}:
    // the brother of a grandfather, the brother of a grandmother, the sister of either
    REL_LINE_PATERNAL_UNCLE = 553,
    REL_LINE_MATERNAL_UNCLE = 554,
    REL_LINE_AUNT = 555,
    // The word after a first cousin that is not counted by an ordinal, as {male/female}
    REL_FIRST_COUSIN_DEGREE = 556,
    // The partners' one age at an event ("both aged <age>")
    WHEN_AGED_BOTH = 557,
    // The ancestor a long line of ancestors is counted to, as "man/woman/either" ("anfader/
    // anmoder/ana"), and the generation it stands in ("i <nth> generationen"); empty where the
    // language names every step of the line
    REL_COUNTED_ANCESTOR = 558,
    REL_IN_GENERATION = 559,
    // The words that carry a name's case where the name keeps its own form, separated by "/":
    // the genitive, dative, accusative and instrumental, then the genitive, dative and
    // instrumental plural ("osoby/osobě/osobu/osobou/osob/osobám/osobami"); empty where
    // names need none
    NAME_CARRIERS = 560,
    // The lands within a country that place names put before it ("Normandy, France"),
    // separated by ","
    PLACE_REGIONS = 561,
    // The mark that groups a count's digits in running text ("3,010", "12.500"); empty where
    // counts stand ungrouped
    COUNT_GROUPING_MARK = 562,
    // The countries, the states of the United States and of Australia and the words of a
    // building or an estate as place names write them ("England", "North Carolina", "Castle"),
    // separated by ","; a building word that begins with "-" ends a word written as one
    // ("-kirche": "Friedenskirche")
    PLACE_COUNTRIES = 563,
    PLACE_STATES = 564,
    PLACE_BUILDINGS = 565,
    // The words for a country and for a state in place of the town's word after a place's
    // preposition, as "preposition=words" separated by "/" ("v=v zemi/do=do země/z=ze země");
    // empty where a place word needs no other word
    PLACE_COUNTRY_CARRIERS = 566,
    PLACE_STATE_CARRIERS = 567,
    // IMAGES and IMAGE_OTHER in the case a count asks, and THIS_SOURCE in the case the verb of
    // RELATES_TO asks: the Czech genitive ("Pět obrázků", "dalších", "tohoto pramene"), the
    // Finnish partitive ("kuvaa", "muuta", "tätä lähdettä"); empty where the language does not
    // decline them
    IMAGES_GENITIVE = 568,
    IMAGE_OTHER_GENITIVE = 569,
    THIS_SOURCE_GENITIVE = 570,
    // ANCESTORS and DESCENDANTS in the genitive of a generation's heading ("pokolenie przodków",
    // "Anornas 2:a generation"); empty where the heading joins them with its "of"
    ANCESTORS_GENITIVE = 571,
    DESCENDANTS_GENITIVE = 572,
    // The carriers of a place that is an island or a square, by the preposition of a town, as
    // PLACE_STATE_CARRIERS ("w=na/z=z": "na Isle of Wight"); empty where an island is a town
    PLACE_ISLAND_CARRIERS = 573,
    // "including" before the spouses named after a count of marriages, where the language
    // repeats the preposition of WAS_MARRIED_TO ("w tym z"); elsewhere as GENERAL_INCLUDING
    INCLUDING_SPOUSES = 574,
    // The noun "year" before a bare year after a date's preposition, in the cases the
    // prepositions govern, as "genitive/instrumental/locative/plural instrumental" ("roku/rokiem/
    // roku/rokiem": "od roku 1870", "przed rokiem 1870", "po roce 1870", "mezi lety 1870 a
    // 1880"); empty where a bare year stands alone
    DATE_YEAR_NOUN = 575,
    // The word before an event's agency where it is not GENERAL_BY, the word of a source's
    // author ("u instituce", "przez", "toimesta"); empty where GENERAL_BY serves both
    EVENT_AGENCY_BY = 576,
    // UNK_MS in the cases a name declines to, "genitive/accusative/instrumental" ("Pani/Panią/
    // Panią"); empty where it keeps its form
    UNK_MS_CASES = 577,
    // The start of a period told alone, where DATE_FROM needs the period's end ("ab <dem>",
    // "vanaf", "à partir du", "desde"); empty where DATE_FROM serves both
    DATE_FROM_ALONE = 578,
    // The "of" and article before a relative of the neuter gender, where REL_OF_RELATIVE's
    // article is another's ("van het" before "kind", "kleinkind"); empty elsewhere
    REL_OF_NEUTER_RELATIVE = 579,
    // A relation word or a generation's heading counted by its generation, before the word, with
    // "<n>" for the number ("<n>. polven": "7. polven lapsenlapsi", "6. polven isovanhempien
    // sukupolvi"); empty where the language does not count its long lines so
    GENERATION_NUMBERED = 580,
    // The words that carry the name of a picture's owner after RELATES_TO, for one person and
    // for several, separated by "/" ("henkilöä/henkilöitä"); empty where the name follows the
    // verb alone or the carriers of NAME_CARRIERS take it
    RELATES_TO_CARRIERS = 581,
    // The counties and shires that place names put before their country ("Surrey, England"),
    // separated by ","
    PLACE_COUNTIES = 582,
    // The prepositions of a place that is a land, in place of the town's preposition of
    // PLACE_IN: for a country, a region or a state, then for a county, separated by "/"
    // ("en/dans le": "en England", "dans le Surrey"); a county whose name opens with a vowel
    // takes the country's; empty where the town's preposition serves every place
    PLACE_LAND_PREPOSITIONS = 583,
    // The countries, regions and states that take a preposition of their own in place of
    // PLACE_LAND_PREPOSITIONS', as "preposition=names" with the names separated by "," and the
    // groups by "/" ("au=Vietnam,Colorado/aux=Netherlands,USA": "au Vietnam", "aux USA"); empty
    // where none does
    PLACE_LANDS_BY_PREPOSITION = 584,
    // The place word of a county in place of the town's, as PLACE_STATE_CARRIERS give a
    // state's ("w=w hrabstwie/z=z hrabstwa"); empty where a county takes the town's
    PLACE_COUNTY_CARRIERS = 585,
    // The shapes of an island's name, separated by ",": a "*" stands for the rest of the name
    // ("Isle of *,* Island": "Isle of Wight", "Long Island")
    PLACE_ISLAND_NAMES = 586,
    // The lead before the one partner named after a count, four leads with '|' between: after
    // "married twice", after "had two partnerships", after "had two partners" when they are men,
    // and when they are women ("once to|one of them with|one of them|one of them"); empty where
    // the name follows the count bare
    PARTNER_COUNT_LEADS = 587,
    // The join before the last partner of "was the partner of A, B and C" where the language
    // repeats its "of" there ("y de"); empty where GENERAL_AND serves
    PARTNER_LIST_LAST_JOIN = 588,
    // The word after an age at a marriage that is a bare number ("a 24 anni"); empty where the
    // number stands alone
    AGE_AT_MARRIAGE_UNIT = 589,
    // The husband's word where no one's possessive stands before it, as a relationship path of
    // that one step ("Aviomies", where "Mies" alone is any man); empty where REL_HUSBAND serves
    REL_HUSBAND_ALONE = 590,
    // The grandchild of a brother and of a sister where the language names them apart from
    // REL_GREAT_NEPHEW and REL_GREAT_NIECE, which then serve where the sibling is not known
    // ("Wnuk brata", "Wnuczka siostry" for "Wnuk rodzeństwa"); empty where it does not
    REL_GREAT_NEPHEW_BY_BROTHER = 591,
    REL_GREAT_NIECE_BY_BROTHER = 592,
    REL_GREAT_NEPHEW_BY_SISTER = 593,
    REL_GREAT_NIECE_BY_SISTER = 594,
    // The word before a source's publication facts after its title or author, where it is not
    // GENERAL_IN ("vydání:", "wydanie:"); empty where GENERAL_IN serves
    SOURCE_PUBLICATION_IN = 595,
    // The reflexive possessive before a relative the subject owns, as {man/woman} forms with
    // '|' between: after a partner's name (the genitive), as the one married (the accusative,
    // or the "with" and instrumental a verb of marrying takes: "se svým") and after the
    // "with" of a marriage (the instrumental) ("{swojego/swojej}|{swojego/swoją}|{swoim/
    // swoją}"); empty where the language's relative words take none
    REL_OWN_POSSESSIVE = 596,
    // REL_INDIRECT where the language names such a relative a distant one, as {man/woman} forms
    // in the nominative, genitive, accusative and instrumental with '|' between ("{daleki
    // krewny/daleka krewna}|..."); empty where REL_INDIRECT serves
    REL_DISTANT_RELATIVE = 597,
    // The owner's pronoun before a relative named in the nominative, as {his/her} ("{jego/
    // jej}"); empty where the language does not name the owner so
    REL_OWNER_PRONOUN = 598,
    // The words for a number of children from two on where the language has its own, "/"
    // between, for a set of either or unknown sexes, for sons and for daughters with '|' between
    // ("dwoje/troje/...|dwóch/trzech/...|dwie"); a number past a list takes the cardinal, and
    // the whole is empty where the cardinal serves every set
    CHILD_COUNT_WORDS = 599,
    // UNK_MR in the cases a man's name declines to, "genitive/dative/accusative/instrumental"
    // ("pana/panu/pana/panem"); empty where it keeps its form or declines as a name
    UNK_MR_CASES = 600,
    // The words after which an age's years are a count, not in the case of the age phrases,
    // separated by "," ("mając,liczącego,liczącą": "mając 43 lata"); empty where the years
    // keep one form
    AGE_COUNT_LEADS = 601,
    // The years of a count after AGE_COUNT_LEADS for one, two to four and five and more,
    // separated by "/" ("rok/lata/lat"); empty where the years keep one form
    AGE_YEARS_COUNTED = 602,
    // A partner's age at a marriage before the partner's name, with "<age>" for the age and
    // its qualifier and {man/woman} forms ("{liczącego/liczącą} <age>": "poślubił liczącą
    // około 20 lat Annę"); empty where the age follows the name
    PARTNER_AGE_BEFORE_NAME = 603,
    // What joins a couple's divorce to the marriage told before it, in place of GENERAL_AND
    // (";": "poślubił Annę w roku 1916; później się rozwiedli"); empty where GENERAL_AND serves
    THEY_WERE_DIVORCED_JOIN = 604,
    // The shapes of a square's name, as PLACE_ISLAND_NAMES ("* Square"); a square takes the
    // carriers of an island ("na Portman Square")
    PLACE_SQUARE_NAMES = 605,
    // The wife's age after her name where the husband's age is not told, "<age>" standing for
    // the age with its bound or "about" ("che aveva <age>": "che aveva circa 20 anni"); empty
    // where the language's age phrase reads as hers there
    PARTNER_AGE_ALONE = 606,
    // The forms a short word takes before a word that opens with a sound of its own, as
    // "word=form:openings" with the openings separated by "," and the words by "/"; the longest
    // opening that the next word starts with tells, and one written after "!" keeps the word
    // ("e=ed:e/a=ad:a": "ed Elena", "ad Arezzo"; "y=e:i,hi,!ie,!hie": "e Isabella", "y
    // Hierro"); empty where no word changes
    EUPHONIC_FORMS = 607,
    // The carriers of a place that is a land within its country (PLACE_REGIONS), by the
    // preposition of a town, as PLACE_STATE_CARRIERS ("w=w regionie": "w regionie Bayern,
    // Germany"); empty where a land is named as a town is
    PLACE_REGION_CARRIERS = 608,
    // The carriers of a place that opens with a house's number, a street address
    // ("w=pod adresem": "pod adresem 27 Welbech St., London"); empty where an address is named
    // as a town is
    PLACE_ADDRESS_CARRIERS = 609,
};

} // namespace Phrase

inline constexpr int PhraseTagCount = 610;

// The name of a tag as the language files write it.
const char* PhraseTagName(int tag);
// The tag of a name, exact and case-sensitive; -1 for a name that is no tag.
int FindPhraseTag(QStringView name);
// The entries that no line of a language file fills: the possessive substitution lines and the
// count line are taken by their own grammar, and their indices only keep the others in place.
bool IsReservedPhraseTag(int tag);
// The entries a language file may leave out without a word: the code falls back to another
// phrase of the same file, never to English.
bool IsOptionalPhraseTag(int tag);

} // namespace rw
