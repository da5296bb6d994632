// whirlsim's script binding under random scripts. The input drives a small grammar of the
// binding's calls: constructors, members, arrays, methods and operators with arguments of any
// type, casts, ownership changes, deletes and collections, mixed with ticks and frames of the
// simulator, so that whatever a script does to its objects is also drawn, updated and navigated.
// Every statement runs protected: a script error is the expected answer, only a crash is a fault.

#include "ScriptGlobals.h"
#include "Simulator.h"

#include <GL/freeglut.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <lua5.1/lua.hpp>
#include <tolua++.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 6;

const char* const kClasses[] = {"TDVECTOR", "TDObject", "Panel", "Planet", "FixedStar", "Camera"};
// Cast targets: beyond kClasses they include a class not in that list and a const-qualified name,
// so tolua.cast is asked for types it may not know.
const char* const kCastNames[] = {"TDVECTOR", "TDObject", "Panel",          "Planet", "FixedStar",
                                  "Camera",   "Moon",     "const TDVECTOR", ""};
// Member names are read and assigned on whatever a slot holds, whatever its class, so most
// pairings name a member the object does not have.
const char* const kVariables[] = {"x",
                                  "y",
                                  "z",
                                  "a_axis",
                                  "b_axis",
                                  "spin",
                                  "spin_w",
                                  "orbit_w",
                                  "r",
                                  "phi",
                                  "d",
                                  "t",
                                  "e",
                                  "time_scale",
                                  "theta",
                                  "ratio",
                                  "orbit_show",
                                  "name_show",
                                  "head_light",
                                  "body_show",
                                  "p",
                                  "cam_pan_brk",
                                  "cam_zoom_brk",
                                  "stereo_shift",
                                  "stereo_swap"};
// Array members, indexed with any Value(0), which can be a string, nil, a table, NaN or a number
// far out of range.
const char* const kArrays[] = {"materialAmbient", "materialSpecular", "pos",
                               "ambient",         "diffuse",          "specular"};
// "delete" and "new" are here as well, so they are also reached through a slot or through an
// unrelated class.
const char* const kMethods[] = {"AddChild",
                                "RemoveChild",
                                "SetBroadcastPropInt",
                                "SetBroadcastPropDouble",
                                "SetBroadcastPropString",
                                "GetPropInt",
                                "GetPropDouble",
                                "GetPropString",
                                "SetupName",
                                "SetupTimeScale",
                                "SetupTimer",
                                "Draw",
                                "Update",
                                "CalcOrbit",
                                "SetupTexture",
                                "DefaultLookPos",
                                "DefaultLookObject",
                                "SetRTP",
                                "delete",
                                "new"};
const char* const kGlobals[] = {"CrossProduct", "DotProduct", "Normalize",   "Length",     "GetScene",
                                "GetPanel",     "GetCamera",  "GetTimeStep", "SetTimeStep"};
// Lua evaluates these as expressions: 0/0 gives NaN, ±1/0 infinity, 2^31 and -2^31 - 1 lie just
// outside a 32-bit int, and 2^53 is the last exactly representable integer step.
const char* const kNumbers[] = {"0",    "1",         "-1",   "0.5",     "0.9",    "2",    "3.99", "4",
                                "5",    "7",         "100",  "1e308",   "-1e308", "0/0",  "1/0",  "-1/0",
                                "2^31", "-2^31 - 1", "2^53", "math.pi", "1e-300", "-0.0", "30",   "8"};
// T is the texture folder with a trailing slash: ok.bmp and wide.bmp are valid 24-bit images,
// bad.bmp is not an image, and missing.bmp is never written.
const char* const kStrings[] = {"''",
                                "'name'",
                                "'name_show'",
                                "'orbit_show'",
                                "'head_light'",
                                "'body_show'",
                                "'time_scale'",
                                "'太陽'",
                                "'\\0\\255\\n\"'",
                                "string.rep('⸻', 3000)",
                                "string.rep('W', 600)",
                                "T .. 'ok.bmp'",
                                "T .. 'wide.bmp'",
                                "T .. 'bad.bmp'",
                                "T .. 'missing.bmp'",
                                "T"};

// Turns the fuzz input into a Lua script. Every choice consumes bytes from the provider, and once
// the bytes are spent the provider hands back its lowest values, so a short input still yields a
// complete script.
class ScriptWriter {
public:
    explicit ScriptWriter(FuzzedDataProvider& in) : in_(in) {}

    std::string Write() {
        std::string script;
        // At most 40 statements; each runs in its own pcall, so a script error ends only that
        // statement and later statements still run on whatever state it left.
        for (int n = 0; n < 40 && in_.remaining_bytes() > 0; ++n)
            script += "pcall(function() " + Statement() + " end)\n";
        return script;
    }

private:
    template <class T, std::size_t N> const char* Pick(const T (&names)[N]) {
        return names[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }
    // Lua tables are 1-based, so slots run v[1] to v[kSlots].
    std::string Slot() { return "v[" + std::to_string(in_.ConsumeIntegralInRange(1, kSlots)) + "]"; }

    std::string Number() {
        if (in_.ConsumeBool()) return Pick(kNumbers);
        const double value = in_.ConsumeFloatingPoint<double>();
        // %g would print inf or nan, which Lua reads as names (nil), so a non-finite value is
        // written as 0/0 instead.
        if (!std::isfinite(value)) return "0/0";
        char text[40];
        // %.17g round-trips a double exactly; the parentheses keep a negative value a single
        // operand after " - " or " * ".
        std::snprintf(text, sizeof text, "(%.17g)", value);
        return text;
    }

    std::string Constructor() {
        // Cases 4 to 7 all fall to the default, so half of all constructions are argument-less
        // constructors of a random class.
        switch (in_.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return "TDVECTOR:new()";
        case 1:
            return "TDVECTOR:new(" + Value(1) + ", " + Value(1) + ", " + Value(1) + ")";
        case 2:
            // Calls the class table directly rather than its :new.
            return "TDVECTOR(" + Number() + ", " + Number() + ", " + Number() + ")";
        case 3:
            return "FixedStar:new(" + Value(1) + ")";
        default:
            return std::string(Pick(kClasses)) + ":new()";
        }
    }

    std::string Value(int depth) {
        // Value never recurses: depth only widens the range. At depth 0 the draws 10 to 13 reach
        // the default and return a bare slot; at depth > 0 the range stops at 9, so constructor
        // arguments are never a bare slot object.
        switch (in_.ConsumeIntegralInRange(0, depth > 0 ? 9 : 13)) {
        case 0:
        case 1:
            return Number();
        case 2:
            return Pick(kStrings);
        case 3:
            return "nil";
        case 4:
            // A boolean or an empty table: values that are neither numbers nor bound objects.
            return in_.ConsumeBool() ? "true" : "{}";
        case 5:
            return std::string(Pick(kGlobals)) + "()";
        case 6:
            return in_.ConsumeBool() ? "GetPanel()" : "GetCamera()";
        case 7:
            return Slot() + "." + Pick(kVariables);
        case 8:
            return Slot() + "." + Pick(kArrays);
        case 9:
            return "tolua.cast(" + Slot() + ", '" + Pick(kCastNames) + "')";
        default:
            return Slot();
        }
    }

    std::string Arguments() {
        std::string out;
        // Zero to four arguments, so methods also see too few or too many.
        const int count = in_.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < count; ++i)
            out += (i ? ", " : "") + Value(0);
        return out;
    }

    std::string Statement() {
        // The slot is drawn before the case, so each statement works on a single slot; case 16
        // depends on this to delete the object it has just read from.
        const std::string slot = Slot();
        switch (in_.ConsumeIntegralInRange(0, 17)) {
        case 0:
        case 1:
            // M registers the new object in made so that Tidy can delete it. If the constructor
            // raises, the pcall ends before M runs.
            return slot + " = " + Constructor() + " M(" + slot + ")";
        case 2:
        case 3:
            return slot + ":" + Pick(kMethods) + "(" + Arguments() + ")";
        case 4: // a method of one class called on anything
            return std::string(Pick(kClasses)) + "." + Pick(kMethods) + "(" + Value(0) +
                   (in_.ConsumeBool() ? ", " : "") + (in_.remaining_bytes() % 2 ? Arguments() : "") + ")";
        case 5:
            return slot + "." + Pick(kVariables) + " = " + Value(0);
        case 6:
            return "local x = " + slot + "." + Pick(kVariables);
        case 7:
            return slot + "." + Pick(kArrays) + "[" + Value(0) + "] = " + Value(0);
        case 8:
            return "local x = " + slot + "." + Pick(kArrays) + "[" + Value(0) + "]";
        case 9:
            return slot + " = " + std::string(Pick(kGlobals)) + "(" + Arguments() + ")";
        case 10:
            return slot + " = tolua.cast(" + Value(0) + ", '" + Pick(kCastNames) + "')";
        case 11: { // the rest of the tolua module
            const char* calls[] = {"tolua.takeownership(", "tolua.releaseownership(", "tolua.type(",
                                   "tolua.getpeer(",       "tolua.setpeer(",          "tolua.inherit("};
            const std::string call = Pick(calls);
            // Only setpeer and inherit take two arguments.
            const bool pair = call == "tolua.setpeer(" || call == "tolua.inherit(";
            return slot + " = " + call + Value(0) + (pair ? ", " + Value(0) : "") + ")";
        }
        case 12:
            // The slot keeps its value, so later statements in the same script use the object
            // after its delete.
            return slot + ":delete()";
        case 13:
            // Objects that M recorded stay reachable through made, so collection here frees only
            // values that the slot alone held.
            return slot + " = nil collectgarbage('collect')";
        case 14: {
            const char* ops[] = {" + ", " - ", " * "};
            return slot + " = " + Value(0) + Pick(ops) + Value(0);
        }
        case 15:
            return "GetScene():AddChild(" + slot + ")";
        case 16:
            // Keeps a reference to an array member, deletes its owner, then writes through the
            // saved reference.
            return "local saved = " + slot + "." + Pick(kArrays) + " " + slot + ":delete() saved[1] = 1";
        default:
            // Reached only by draw 17, so about one statement in 18 is a tick with n in 0 to 255.
            return "tick(" + std::to_string(in_.ConsumeIntegral<std::uint8_t>()) + ")";
        }
    }

    // A reference: the provider must outlive the writer, as it does in LLVMFuzzerTestOneInput.
    FuzzedDataProvider& in_;
};

// tick(n): what the window's callbacks do, driven by n: timer ticks, a frame, arrow keys, a key.
int Tick(lua_State* L) {
    Simulator* simulator = Simulator::Instance();
    // luaL_checknumber raises a script error for a non-number, which the surrounding pcall
    // catches.
    const int n = static_cast<int>(luaL_checknumber(L, 1));
    if (!simulator) return 0;
    simulator->Tick();
    // n & 65 == 65 needs both bit 0 and bit 6. For n = 99 (64 + 32 + 2 + 1): it draws, presses
    // right (bit 2 clear), skips mouse and motion, and since 99 >> 6 is 1 it types 'c'.
    if ((n & 65) == 65) simulator->Render(); // frames cost most: one tick in four draws
    if (n & 2) simulator->Special(n & 4 ? GLUT_KEY_LEFT : GLUT_KEY_RIGHT);
    if (n & 8) simulator->Mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, n, n);
    if (n & 16) simulator->Motion(n * 3, n * 2);
    // For n up to 255, n >> 6 is 0 to 3: 1 gives 'c', 2 gives 'x', and 0 or 3 give 'h'.
    if (n & 32) simulator->Keyboard(static_cast<unsigned char>(n >> 6 == 1 ? 'c' : n >> 6 == 2 ? 'x' : 'h'));
    return 0;
}

std::string TextureFolder() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("whirlsim_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, int width, int height) {
        // 54 header bytes (14 file + 40 info) plus rows padded to 4 bytes, filled with 0x80: width
        // 3 gives 9 + 3 = 12 bytes per row, so wide.bmp is 54 + 24 = 78 bytes and ok.bmp is 54 +
        // 48 = 102.
        std::vector<unsigned char> file(54 + static_cast<std::size_t>((width * 3 + 3) & ~3) * height, 0x80);
        auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                file[at + i] = static_cast<unsigned char>(v >> (8 * i));
        };
        file[0] = 'B';
        file[1] = 'M';
        // Pixel data offset 54, info header size 40, one plane and 24 bits per pixel; bytes 30 to
        // 53 (compression and the rest) are zero.
        put32(10, 54);
        put32(14, 40);
        put32(18, static_cast<std::uint32_t>(width));
        put32(22, static_cast<std::uint32_t>(height));
        file[26] = 1;
        file[27] = 0;
        file[28] = 24;
        file[29] = 0;
        for (std::size_t i = 30; i < 54; ++i)
            file[i] = 0;
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), file.size());
    };
    write("ok.bmp", 4, 4);
    // Three pixels wide, so each row carries 3 padding bytes.
    write("wide.bmp", 3, 2);
    std::ofstream(folder / "bad.bmp") << "BM not an image";
    // The trailing slash lets scripts build paths as T .. 'name'.
    return folder.string() + "/";
}

const std::string& Textures() {
    // Function-static, so the files are written once per process, on first use.
    static const std::string folder = TextureFolder();
    return folder;
}

// One simulator serves every input: a new interpreter for each would cost more than most scripts.
// Between inputs the script's objects are deleted and the simulator's state is set back.
Simulator& TheSimulator() {
    // Built once and never freed: it lives for the whole process.
    static Simulator* simulator = [] {
        auto* made = new Simulator();
        made->Reshape(64, 48);
        // Script errors are expected on almost every input; the reporter discards their messages.
        made->Script().SetReporter([](const std::string&) {});
        lua_register(made->Script().State(), "tick", Tick);
        made->Script().SetGlobalString("T", Textures());
        return made;
    }();
    return *simulator;
}

void Tidy(Simulator& simulator) {
    ScriptHost& host = simulator.Script();
    lua_State* L = host.State();
    // What the script made and did not delete is deleted here, as a tidy script would: the
    // simulator never deletes script objects, and a fuzzer cannot let them pile up.
    host.RunChunk("v = nil for _, o in ipairs(made) do pcall(function() o:delete() end) end");
    lua_getglobal(L, "made");
    // A script may have replaced made with something else; in that case nothing is walked.
    const int count = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    for (int i = 1; i <= count; ++i) {
        // Pushes made[i]; the pop at the end of each iteration keeps the stack level, and the pop
        // after the loop removes made itself.
        lua_rawgeti(L, -1, i);
        // Cameras have no delete; the program keeps them to the end.
        bool camera = false;
        if (lua_isuserdata(L, -1)) {
            camera = std::string(tolua_typename(L, -1)) == "Camera";
            lua_pop(L, 1); // the name tolua_typename pushed
        }
        if (camera) {
            // The userdata block is treated as a pointer to the object; after the delete it is set
            // to null so the userdata no longer points at freed memory.
            void** handle = static_cast<void**>(lua_touserdata(L, -1));
            delete static_cast<Camera*>(*handle);
            *handle = nullptr;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Lets the userdata of everything deleted be collected before the next input starts.
    host.RunChunk("made = nil collectgarbage('collect')");
    simulator.timeStep = Simulator::kTimeStep;
    // The camera's look object may have been one of the script objects deleted above.
    simulator.camera.DefaultLookObject(nullptr);
    simulator.camera.SetRTP(10, 0, 0);
    simulator.panel.SetupName("");
    // Scripts may have added children to the scene or removed them, so the object list is rebuilt
    // from what remains.
    simulator.RebuildObjectList();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The window provides the GL context that Render needs; its 64 × 48 size matches the Reshape
    // in TheSimulator.
    glutInit(argc, *argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 48);
    glutCreateWindow("whirlsim fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The whole script is written before the simulator is touched, so building it never depends on
    // simulator state.
    const std::string script = ScriptWriter(in).Write();
    Simulator& simulator = TheSimulator();
    // Fresh v and made tables on every input; M appends each object it is given to made, for Tidy
    // to delete.
    simulator.Script().RunChunk("v = {} made = {} function M(o) made[#made + 1] = o end");
    simulator.Script().RunChunk(script);
    Tidy(simulator);
    return 0;
}
