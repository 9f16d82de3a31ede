#include "DemoSchool.h"

#include "SchoolStore.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <map>
#include <random>

namespace {

constexpr unsigned RandomSeed = 7077;
constexpr int HistoryDays = 42;
// Within this many days before today some lessons are not written yet.
constexpr int UnwrittenDays = 14;
constexpr int WeekdayPeriods = 7;
// Periods of the demo teacher's weekend lessons (by position in the day).
const QList<int> WeekendPeriods{2, 3, 4};

void Need(bool ACondition, const QString &AWhat) {
    if (!ACondition)
        throw EStoreError(405, QStringLiteral("Invalid demo school: %1").arg(AWhat));
}

QJsonArray Array(const QJsonObject &AObject, const char *AName) {
    const QJsonValue value = AObject.value(QLatin1String(AName));
    Need(value.isArray() && !value.toArray().isEmpty(), QStringLiteral("no '%1'").arg(AName));
    return value.toArray();
}

QString Text(const QJsonObject &AObject, const char *AName) {
    const QString value = AObject.value(QLatin1String(AName)).toString();
    Need(!value.isEmpty(), QStringLiteral("no '%1'").arg(AName));
    return value;
}

// One group of one subject with its teacher, within a slot of the timetable.
struct Part {
    int Group;
    int Subject;
    int Teacher;
};

// What fills one slot of the timetable for one or more classes.
struct Block {
    QList<int> Classes;
    QList<Part> Parts;
};

struct Lesson {
    int Day;
    int PeriodIndex;
    Part What;
};

// A lesson of the class book history, kept for absences and grade columns.
struct HeldLesson {
    QDate Date;
    int Period;
    Part What;
    QString Tema;
};

class Builder {
public:
    Builder(SchoolStore &AStore, const QJsonObject &ASeed, const QDate &AToday)
        : FStore(AStore), FSeed(ASeed), FToday(AToday), FRandom(RandomSeed) {}

    void Build() {
        School();
        Periods();
        CodeLists();
        Teachers();
        Subjects();
        Classes();
        ClassificationGroups();
        Timetable();
        GroupLessonEveryDay();
        History();
        Today();
        Absences();
        DemoTeacherAbsences();
        Grades();
    }

private:
    int Insert(const QString &ASql, const QVariantList &AValues) {
        return FStore.Exec(ASql, AValues).lastInsertId().toInt();
    }
    int Random(int ABound) { return static_cast<int>(FRandom() % static_cast<unsigned>(ABound)); }
    int Lookup(const QHash<QString, int> &AKeys, const QString &ACode, const char *AWhat) {
        Need(AKeys.contains(ACode), QStringLiteral("unknown %1 '%2'").arg(AWhat, ACode));
        return AKeys.value(ACode);
    }

    void School() {
        const QJsonObject school = FSeed.value("school").toObject();
        Insert(QStringLiteral("INSERT INTO skola (nazev, adresa, aktivacni_klic, demo_clock) "
                              "VALUES (?, ?, ?, ?)"),
               {Text(school, "name"), Text(school, "address"), Text(school, "activation_key"),
                school.value("demo_clock").toBool() ? 1 : 0});

        // The school year runs from September to August; the second half-year from February.
        const int year = FToday.month() >= 9 ? FToday.year() : FToday.year() - 1;
        FYearStart = QDate(year, 9, 1);
        const int pkYear = Insert(
            QStringLiteral("INSERT INTO skolni_rok (nazev, zacatek, konec) VALUES (?, ?, ?)"),
            {QStringLiteral("%1/%2").arg(year).arg(year + 1), StoreDate(FYearStart),
             StoreDate(QDate(year + 1, 8, 31))});
        const QString halfYear = QStringLiteral(
            "INSERT INTO pololeti (pk_skolni_rok, cislo, zacatek, konec) VALUES (?, ?, ?, ?)");
        Insert(halfYear, {pkYear, 1, StoreDate(FYearStart), StoreDate(QDate(year + 1, 1, 31))});
        Insert(halfYear,
               {pkYear, 2, StoreDate(QDate(year + 1, 2, 1)), StoreDate(QDate(year + 1, 8, 31))});
    }

    void Periods() {
        for (const QJsonValue &value : Array(FSeed, "periods")) {
            const QJsonArray period = value.toArray();
            Need(period.size() == 5, QStringLiteral("a period needs name, start and end"));
            FPeriods.append(Insert(QStringLiteral("INSERT INTO vyuc_hodina (zkratka, zacatek_hod, "
                                                  "zacatek_min, konec_hod, konec_min) "
                                                  "VALUES (?, ?, ?, ?, ?)"),
                                   {period[0].toString(), period[1].toInt(), period[2].toInt(),
                                    period[3].toInt(), period[4].toInt()}));
        }
        Need(FPeriods.size() >= WeekdayPeriods, QStringLiteral("too few lesson periods"));
    }

    void CodeLists() {
        for (const QJsonValue &value : Array(FSeed, "marks")) {
            const QJsonArray mark = value.toArray();
            const int pk =
                Insert(QStringLiteral("INSERT INTO znamka (zkratka, hodnota) VALUES (?, ?)"),
                       {mark[0].toString(), mark[1].toDouble()});
            for (int i = 0; i < mark[2].toInt(); ++i)
                FMarkLottery.append(pk);
        }
        Need(!FMarkLottery.isEmpty(), QStringLiteral("marks without weights"));
        for (const QJsonValue &value : Array(FSeed, "absence_kinds")) {
            const QJsonObject kind = value.toObject();
            FAbsenceKinds.insert(
                Text(kind, "code"),
                Insert(QStringLiteral("INSERT INTO druh_absence (zkratka, nazev, typ, absence_ov) "
                                      "VALUES (?, ?, ?, ?)"),
                       {Text(kind, "code"), Text(kind, "name"), kind.value("type").toInt(),
                        kind.value("place").toInt()}));
        }
        Need(FAbsenceKinds.contains("OML") && FAbsenceKinds.contains("NEO"),
             QStringLiteral("absence kinds OML and NEO are needed"));
        for (const QJsonValue &value : Array(FSeed, "examination_kinds")) {
            const QJsonObject kind = value.toObject();
            FExaminations.append(
                {Insert(
                     QStringLiteral("INSERT INTO zkouseni (zkratka, vaha, popis) "
                                    "VALUES (?, ?, ?)"),
                     {Text(kind, "code"), kind.value("weight").toInt(), Text(kind, "description")}),
                 Text(kind, "description")});
        }
    }

    void Teachers() {
        for (const QJsonValue &value : Array(FSeed, "teachers")) {
            const QJsonObject teacher = value.toObject();
            const int pk = Insert(QStringLiteral("INSERT INTO ucitel (zkratka, titul, jmeno, "
                                                 "prijmeni) VALUES (?, ?, ?, ?)"),
                                  {Text(teacher, "code"), teacher.value("title").toString(),
                                   Text(teacher, "first"), Text(teacher, "last")});
            FTeachers.insert(Text(teacher, "code"), pk);
            if (teacher.contains("user")) {
                const QString hash = Text(teacher, "password_hash");
                Need(hash.startsWith(QStringLiteral("pbkdf2-sha256$")),
                     QStringLiteral("a password must be stored as its hash"));
                Insert(QStringLiteral("INSERT INTO uzivatel (znacka, heslo, typ, pk_ucitel) "
                                      "VALUES (?, ?, 'P', ?)"),
                       {Text(teacher, "user"), hash, pk});
            }
        }
        FDemoTeacher = Lookup(FTeachers, Text(FSeed, "demo_teacher"), "teacher");
    }

    void Subjects() {
        for (const QJsonValue &value : Array(FSeed, "subjects")) {
            const QJsonObject subject = value.toObject();
            const int pk =
                Insert(QStringLiteral("INSERT INTO predmet (zkratka, nazev) VALUES (?, ?)"),
                       {Text(subject, "code"), Text(subject, "name")});
            FSubjects.insert(Text(subject, "code"), pk);
            int order = 0;
            for (const QJsonValue &topic : Array(subject, "topics")) {
                Insert(QStringLiteral(
                           "INSERT INTO osnova (pk_predmet, poradi, tema) VALUES (?, ?, ?)"),
                       {pk, ++order, topic.toString()});
                FTopics[pk].append(topic.toString());
            }
        }
    }

    void Classes() {
        const QJsonObject names = FSeed.value("names").toObject();
        const QJsonArray boys = Array(names, "boys");
        const QJsonArray girls = Array(names, "girls");
        const QJsonArray surnames = Array(names, "surnames");
        QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};

        for (const QJsonValue &value : Array(FSeed, "classes")) {
            const QJsonObject schoolClass = value.toObject();
            const QString name = Text(schoolClass, "name");
            const int pk = Insert(
                QStringLiteral("INSERT INTO trida (zkratka, pk_tridni_ucitel) VALUES (?, ?)"),
                {name, Lookup(FTeachers, Text(schoolClass, "teacher"), "teacher")});
            FClasses.insert(name, pk);
            FClassOrder.append(pk);
            const int group = Insert(QStringLiteral("INSERT INTO skupina (pk_trida, nazev, "
                                                    "cela_trida) VALUES (?, ?, 1)"),
                                     {pk, name});
            FWholeGroup.insert(pk, group);

            const int count = schoolClass.value("pupils").toInt();
            Need(count > 0 && count <= boys.size() * surnames.size(),
                 QStringLiteral("class %1 needs a number of pupils").arg(name));
            QList<QPair<QString, QString>> pupils;
            while (pupils.size() < count) {
                const bool girl = Random(2) == 1;
                const QJsonArray &firstNames = girl ? girls : boys;
                const QString first = firstNames[Random(firstNames.size())].toString();
                const QString last =
                    surnames[Random(surnames.size())].toArray()[girl ? 1 : 0].toString();
                if (!pupils.contains(qMakePair(last, first)))
                    pupils.append(qMakePair(last, first));
            }
            std::sort(pupils.begin(), pupils.end(), [&](const auto &a, const auto &b) {
                const int bySurname = collator.compare(a.first, b.first);
                return bySurname != 0 ? bySurname < 0 : collator.compare(a.second, b.second) < 0;
            });
            int number = 0;
            for (const auto &[last, first] : pupils) {
                const int pupil = Insert(QStringLiteral("INSERT INTO zak (pk_trida, "
                                                        "katalogove_cislo, jmeno, prijmeni) "
                                                        "VALUES (?, ?, ?, ?)"),
                                         {pk, ++number, first, last});
                FClassPupils[pk].append(pupil);
                AddMember(group, pupil);
            }
        }
    }

    void AddMember(int AGroup, int APupil) {
        Insert(QStringLiteral("INSERT INTO skupina_zak (pk_skupina, pk_zak) VALUES (?, ?)"),
               {AGroup, APupil});
        FGroupPupils[AGroup].append(APupil);
    }

    // Each group takes part k of n of the pupils of each of its classes, in register order.
    void ClassificationGroups() {
        for (const QJsonValue &value : Array(FSeed, "classification_groups")) {
            const QJsonObject group = value.toObject();
            const QJsonArray classes = Array(group, "classes");
            const QJsonArray part = Array(group, "part");
            const int k = part[0].toInt();
            const int n = part[1].toInt();
            Need(n > 0 && k >= 1 && k <= n, QStringLiteral("a group's part is k of n"));
            QList<int> classKeys;
            for (const QJsonValue &name : classes)
                classKeys.append(Lookup(FClasses, name.toString(), "class"));
            const int pk =
                Insert(QStringLiteral("INSERT INTO skupina (pk_trida, nazev) VALUES (?, ?)"),
                       {classKeys.size() == 1 ? QVariant(classKeys.first()) : QVariant(),
                        Text(group, "code")});
            for (int schoolClass : classKeys) {
                const QList<int> &all = FClassPupils[schoolClass];
                for (qsizetype i = (k - 1) * all.size() / n; i < k * all.size() / n; ++i)
                    AddMember(pk, all[i]);
            }
            Insert(
                QStringLiteral("INSERT INTO klas_skupina (pk_skupina, zkratka, popis, "
                               "oznaceni_tk) VALUES (?, ?, ?, ?)"),
                {pk, Text(group, "code"), Text(group, "description"), Text(group, "class_book")});
            FKlasGroups.insert(Text(group, "code"), pk);
            FGroupClasses.insert(pk, classKeys);
        }
    }

    // Blocks are placed period by period over the week, each class taking the first block
    // of its queue whose classes and teachers are all free; the demo teacher then gets
    // weekend lessons too.
    void Timetable() {
        QList<Block> blocks;
        std::map<int, QList<QPair<int, int>>> perClass; // class -> (block, times a week)
        for (const QJsonValue &value : Array(FSeed, "classes")) {
            const QJsonObject schoolClass = value.toObject();
            const int pk = FClasses.value(Text(schoolClass, "name"));
            for (const QJsonValue &lessonValue : Array(schoolClass, "lessons")) {
                const QJsonArray lesson = lessonValue.toArray();
                const Part part{FWholeGroup.value(pk),
                                Lookup(FSubjects, lesson[0].toString(), "subject"),
                                Lookup(FTeachers, lesson[1].toString(), "teacher")};
                blocks.append(Block{{pk}, {part}});
                perClass[pk].append({static_cast<int>(blocks.size() - 1), lesson[2].toInt()});
            }
        }
        for (const QJsonValue &value : FSeed.value("split_lessons").toArray()) {
            const QJsonObject split = value.toObject();
            Block block;
            for (const QJsonValue &partValue : Array(split, "parts")) {
                const QJsonArray part = partValue.toArray();
                const int group = Lookup(FKlasGroups, part[0].toString(), "group");
                block.Parts.append({group, Lookup(FSubjects, part[1].toString(), "subject"),
                                    Lookup(FTeachers, part[2].toString(), "teacher")});
                for (int schoolClass : FGroupClasses.value(group))
                    if (!block.Classes.contains(schoolClass))
                        block.Classes.append(schoolClass);
            }
            blocks.append(block);
            for (int schoolClass : block.Classes)
                perClass[schoolClass].append(
                    {static_cast<int>(blocks.size() - 1), split.value("per_week").toInt()});
        }

        // Each class's queue takes its blocks in turn, so the subjects spread over the week.
        QHash<int, QList<int>> queues;
        for (auto &[schoolClass, entries] : perClass) {
            for (bool more = true; more;) {
                more = false;
                for (auto &entry : entries)
                    if (entry.second > 0) {
                        queues[schoolClass].append(entry.first);
                        --entry.second;
                        more = true;
                    }
            }
        }

        for (int period = 1; period <= WeekdayPeriods; ++period)
            for (int day = 1; day <= 5; ++day) {
                QSet<int> busyClasses;
                QSet<int> busyTeachers;
                for (int schoolClass : FClassOrder) {
                    if (busyClasses.contains(schoolClass))
                        continue;
                    QList<int> &queue = queues[schoolClass];
                    for (int blockIndex : queue) {
                        const Block &block = blocks[blockIndex];
                        const bool free =
                            std::none_of(block.Classes.begin(), block.Classes.end(),
                                         [&](int c) { return busyClasses.contains(c); }) &&
                            std::none_of(
                                block.Parts.begin(), block.Parts.end(),
                                [&](const Part &p) { return busyTeachers.contains(p.Teacher); });
                        if (!free)
                            continue;
                        for (const Part &part : block.Parts) {
                            AddLesson(day, period, part);
                            busyTeachers.insert(part.Teacher);
                        }
                        for (int c : block.Classes) {
                            busyClasses.insert(c);
                            queues[c].removeOne(blockIndex);
                        }
                        break;
                    }
                }
            }

        QList<Part> demoLessons;
        for (const Lesson &lesson : FTimetable)
            if (lesson.What.Teacher == FDemoTeacher &&
                FWholeGroup.values().contains(lesson.What.Group) &&
                std::none_of(demoLessons.begin(), demoLessons.end(), [&](const Part &p) {
                    return p.Group == lesson.What.Group && p.Subject == lesson.What.Subject;
                }))
                demoLessons.append(lesson.What);
        Need(!demoLessons.isEmpty(), QStringLiteral("the demo teacher teaches no class"));
        int next = 0;
        for (int day = 6; day <= 7; ++day)
            for (int period : WeekendPeriods)
                AddLesson(day, period, demoLessons[next++ % demoLessons.size()]);
    }

    // The demo teacher teaches a classification group on every day of the week: a day without
    // such a lesson gets one in the first period in which the teacher and the group's pupils
    // are free.
    void GroupLessonEveryDay() {
        const auto isGroupLesson = [&](const Lesson &ALesson) {
            return ALesson.What.Teacher == FDemoTeacher &&
                   !FWholeGroup.values().contains(ALesson.What.Group);
        };
        const auto found = std::find_if(FTimetable.begin(), FTimetable.end(), isGroupLesson);
        if (found == FTimetable.end())
            return;
        const Part part = found->What;
        const QList<int> &members = FGroupPupils[part.Group];
        for (int day = 1; day <= 7; ++day) {
            if (std::any_of(FTimetable.begin(), FTimetable.end(), [&](const Lesson &ALesson) {
                    return ALesson.Day == day && isGroupLesson(ALesson);
                }))
                continue;
            for (int period = 1; period <= FPeriods.size(); ++period) {
                const bool busy =
                    std::any_of(FTimetable.begin(), FTimetable.end(), [&](const Lesson &ALesson) {
                        if (ALesson.Day != day || ALesson.PeriodIndex != period)
                            return false;
                        if (ALesson.What.Teacher == part.Teacher)
                            return true;
                        const QList<int> &taught = FGroupPupils[ALesson.What.Group];
                        return std::any_of(members.begin(), members.end(),
                                           [&](int APupil) { return taught.contains(APupil); });
                    });
                if (!busy) {
                    AddLesson(day, period, part);
                    break;
                }
            }
        }
    }

    void AddLesson(int ADay, int APeriodIndex, const Part &APart) {
        Insert(QStringLiteral("INSERT INTO rozvrh (den, pk_hodina, pk_skupina, pk_predmet, "
                              "pk_ucitel) VALUES (?, ?, ?, ?, ?)"),
               {ADay, FPeriods[APeriodIndex - 1], APart.Group, APart.Subject, APart.Teacher});
        FTimetable.append({ADay, APeriodIndex, APart});
    }

    // The class book of the last weeks: topics in syllabus order per group and subject, now
    // and then a note, an additional record or a cancelled lesson; in the last two weeks now
    // and then a lesson not written yet.
    void History() {
        static const QStringList notes{
            QStringLiteral("Zadán domácí úkol"), QStringLiteral("Opakování na písemnou práci"),
            QStringLiteral("Práce ve skupinách"), QStringLiteral("Pomůcky: rýsovací potřeby")};
        QHash<QPair<int, int>, int> order;
        QList<Lesson> byPeriod = FTimetable;
        std::sort(byPeriod.begin(), byPeriod.end(),
                  [](const Lesson &a, const Lesson &b) { return a.PeriodIndex < b.PeriodIndex; });
        for (QDate date = std::max(FYearStart, FToday.addDays(-HistoryDays)); date < FToday;
             date = date.addDays(1))
            for (const Lesson &lesson : byPeriod) {
                if (lesson.Day != date.dayOfWeek())
                    continue;
                const int period = FPeriods[lesson.PeriodIndex - 1];
                QVariant poradi;
                QVariant tema;
                QVariant poznamka;
                QVariant zapisnik;
                int vyuka = 0;
                if (Random(60) == 0) {
                    vyuka = 3;
                    poznamka = QStringLiteral("Výuka odpadla – školní akce");
                } else if (date >= FToday.addDays(-UnwrittenDays) && Random(6) == 0) {
                    // Held, with its absences, but its teacher has not written it yet.
                    FUnwritten.append({date, period, lesson.What, QString()});
                } else {
                    const int number = ++order[{lesson.What.Group, lesson.What.Subject}];
                    const QStringList &topics = FTopics[lesson.What.Subject];
                    poradi = number;
                    tema = topics[(number - 1) % topics.size()];
                    if (Random(12) == 0)
                        poznamka = notes[Random(notes.size())];
                    if (Random(25) == 0)
                        zapisnik = QStringLiteral("Chyběly učebnice.\nDoplnit do příští hodiny.");
                    FHeld.append({date, period, lesson.What, tema.toString()});
                }
                Insert(QStringLiteral("INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, "
                                      "pk_predmet, pk_ucitel, poradi, tema, vyuka, poznamka, "
                                      "zapisnik) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {StoreDate(date), period, lesson.What.Group, lesson.What.Subject,
                        lesson.What.Teacher, poradi, tema, vyuka, poznamka, zapisnik});
            }
    }

    // Today's lessons are in the class book, none written yet, so that the demo shows the day
    // as a teacher finds it in the morning; a pupil of each class is reported ill.
    void Today() {
        for (const Lesson &lesson : FTimetable) {
            if (lesson.Day != FToday.dayOfWeek())
                continue;
            const int period = FPeriods[lesson.PeriodIndex - 1];
            Insert(QStringLiteral("INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, "
                                  "pk_predmet, pk_ucitel) VALUES (?, ?, ?, ?, ?)"),
                   {StoreDate(FToday), period, lesson.What.Group, lesson.What.Subject,
                    lesson.What.Teacher});
            FUnwritten.append({FToday, period, lesson.What, QString()});
        }
    }

    // Most days a pupil of each class is ill for the whole day (today always); now and then a
    // pupil misses one lesson without excuse.
    void Absences() {
        QMap<QDate, QList<const HeldLesson *>> byDate;
        for (const HeldLesson &held : FHeld)
            byDate[held.Date].append(&held);
        for (const HeldLesson &held : FUnwritten)
            byDate[held.Date].append(&held);
        const QString insert = QStringLiteral(
            "INSERT OR IGNORE INTO absence (pk_zak, datum, pk_hodina, pk_skupina, pk_druh, "
            "duvod) VALUES (?, ?, ?, ?, ?, ?)");
        for (auto day = byDate.cbegin(); day != byDate.cend(); ++day)
            for (int schoolClass : FClassOrder) {
                const QList<int> &pupils = FClassPupils[schoolClass];
                QList<const HeldLesson *> lessons;
                const int ill = pupils[Random(pupils.size())];
                const bool someoneIll = Random(10) < 6 || day.key() == FToday;
                const int truant = pupils[Random(pupils.size())];
                for (const HeldLesson *held : day.value()) {
                    const QList<int> &members = FGroupPupils[held->What.Group];
                    if (someoneIll && members.contains(ill))
                        Insert(insert, {ill, StoreDate(held->Date), held->Period, held->What.Group,
                                        FAbsenceKinds.value("OML"), QStringLiteral("nemoc")});
                    if (members.contains(truant))
                        lessons.append(held);
                }
                if (!lessons.isEmpty() && Random(8) == 0) {
                    const HeldLesson *held = lessons[Random(lessons.size())];
                    Insert(insert, {truant, StoreDate(held->Date), held->Period, held->What.Group,
                                    FAbsenceKinds.value("NEO"), QVariant()});
                }
            }
    }

    // In each of the demo teacher's lessons today two more pupils are away, with kinds of other
    // types and their reasons, so that the absence screens have something of every sort to
    // show. The pupils are picked by their place in the group, leaving the random choices of
    // the rest of the school as they are.
    void DemoTeacherAbsences() {
        struct DemoAbsence {
            const char *Kind;
            const char *Duvod;
        };
        static const DemoAbsence demo[] = {{"NZ", "reprezentace školy – okresní kolo"},
                                           {"OML", "lékařské vyšetření"},
                                           {"NEO", nullptr}};
        constexpr int Count = sizeof(demo) / sizeof(demo[0]);
        const QString insert = QStringLiteral(
            "INSERT OR IGNORE INTO absence (pk_zak, datum, pk_hodina, pk_skupina, pk_druh, "
            "duvod) VALUES (?, ?, ?, ?, ?, ?)");
        int next = 0;
        for (const HeldLesson &held : FUnwritten) {
            if (held.Date != FToday || held.What.Teacher != FDemoTeacher)
                continue;
            const QList<int> &members = FGroupPupils[held.What.Group];
            for (const qsizetype place : {members.size() / 3, 2 * members.size() / 3}) {
                const DemoAbsence &absence = demo[next++ % Count];
                if (place >= members.size() || !FAbsenceKinds.contains(absence.Kind))
                    continue;
                Insert(insert,
                       {members[place], StoreDate(held.Date), held.Period, held.What.Group,
                        FAbsenceKinds.value(absence.Kind),
                        absence.Duvod != nullptr ? QVariant(QString::fromUtf8(absence.Duvod))
                                                 : QVariant()});
            }
        }
    }

    // A few grade columns per group and subject, on days of its past lessons, with a mark
    // for most pupils. The last of two or more is set individually: no date or teacher of its
    // own, each grade with the date of a later lesson and now and then a note.
    void Grades() {
        static const QStringList notes{QStringLiteral("Doplněno po nemoci"),
                                       QStringLiteral("Výborná příprava"),
                                       QStringLiteral("Opravená práce")};
        std::map<QPair<int, int>, QList<const HeldLesson *>> units;
        for (const HeldLesson &held : FHeld)
            units[{held.What.Group, held.What.Subject}].append(&held);
        for (const auto &[unit, lessons] : units) {
            const int columns = std::min<int>(4, static_cast<int>(lessons.size()) / 3);
            for (int i = 0; i < columns; ++i) {
                const qsizetype lesson = (i + 1) * lessons.size() / (columns + 1);
                const HeldLesson *held = lessons[lesson];
                const bool individual = columns >= 2 && i == columns - 1;
                const auto &[kind, description] = FExaminations[Random(FExaminations.size())];
                // The first column carries a note, which the column list shows as its third line.
                const QString note =
                    i == 0 ? QStringLiteral("Opakování probraného učiva") : QStringLiteral("");
                const int column = Insert(
                    QStringLiteral("INSERT INTO sloupec (pk_skupina, pk_predmet, poradi, datum, "
                                   "znamka_zmena, pk_zkouseni, pk_ucitel, popis, poznamka) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {unit.first, unit.second, i + 1,
                     individual ? QVariant() : QVariant(StoreDate(held->Date)), individual ? 1 : 0,
                     kind, individual ? QVariant() : QVariant(held->What.Teacher), held->Tema,
                     note});
                for (int pupil : FGroupPupils[unit.first]) {
                    if (Random(10) >= 9)
                        continue;
                    QDate date = held->Date;
                    QVariant note;
                    if (individual) {
                        const qsizetype later = lessons.size() - lesson;
                        date = lessons[lesson + Random(static_cast<int>(later))]->Date;
                        if (Random(4) == 0)
                            note = notes[Random(notes.size())];
                    }
                    Insert(QStringLiteral("INSERT INTO klasifikace (pk_sloupec, pk_zak, "
                                          "pk_znamka, datum, poznamka, pk_ucitel) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {column, pupil, FMarkLottery[Random(FMarkLottery.size())],
                            StoreDate(date), note, held->What.Teacher});
                }
            }
        }
    }

    SchoolStore &FStore;
    const QJsonObject FSeed;
    const QDate FToday;
    std::mt19937 FRandom;

    QDate FYearStart;
    QList<int> FPeriods;
    QList<int> FMarkLottery;
    QHash<QString, int> FAbsenceKinds;
    QList<QPair<int, QString>> FExaminations;
    QHash<QString, int> FTeachers;
    int FDemoTeacher = 0;
    QHash<QString, int> FSubjects;
    QHash<int, QStringList> FTopics;
    QHash<QString, int> FClasses;
    QList<int> FClassOrder;
    QHash<int, int> FWholeGroup;
    QHash<int, QList<int>> FClassPupils;
    QHash<int, QList<int>> FGroupPupils;
    QHash<QString, int> FKlasGroups;
    QHash<int, QList<int>> FGroupClasses;
    QList<Lesson> FTimetable;
    QList<HeldLesson> FHeld;
    // Lessons held but not written yet: they have absences, but no topic for grade columns.
    QList<HeldLesson> FUnwritten;
};

} // namespace

void DemoSchool::Fill(SchoolStore &AStore, const QByteArray &ASeed, const QDate &AToday) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ASeed, &error);
    Need(error.error == QJsonParseError::NoError && document.isObject(),
         QStringLiteral("the seed is not a JSON object"));
    Builder(AStore, document.object(), AToday).Build();
}

QByteArray DemoSchool::BuiltInSeed() {
    QFile file(QStringLiteral(":/tarveld/school.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw EStoreError(405, QStringLiteral("The demo school's seed is missing"));
    return file.readAll();
}
