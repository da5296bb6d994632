-- whirlsim default scene: the Sun and the eight planets.
--
-- Started as `whirlsim solar` (any parameter). A parameter ending in ".lua" names another scene
-- file, looked up in this folder, which is run instead.
--
-- Units: 20 units per astronomical unit; one time unit is one day, so at time scale 1 the
-- simulator's tick of 0.01666666 advances the scene one day per second. Sizes of the bodies
-- are not to scale, or the planets would be invisible.

if whirlsim_parameter and string.find(whirlsim_parameter, "%.lua$") then
    dofile(whirlsim_parameter)
    return
end

local AU = 20
local DEG = math.pi / 180

-- name, texture, semi-major axis (AU), eccentricity, orbital period (days), sidereal rotation
-- (days, negative for retrograde), inclination (deg), longitude of perihelion (deg), mean
-- longitude at J2000 (deg), drawn radius (units)
local PLANETS = {
    { "水星", "mercury", 0.387, 0.2056, 87.969, 58.646, 7.00, 77.46, 252.25, 0.5 },
    { "金星", "venus", 0.723, 0.0068, 224.701, -243.025, 3.39, 131.53, 181.98, 0.9 },
    { "地球", "earth", 1.000, 0.0167, 365.256, 0.99727, 0.00, 102.94, 100.46, 1.0 },
    { "火星", "mars", 1.524, 0.0934, 686.980, 1.02596, 1.85, 336.04, 355.45, 0.7 },
    { "木星", "jupiter", 5.203, 0.0489, 4332.59, 0.41354, 1.30, 14.75, 34.40, 3.0 },
    { "土星", "saturn", 9.537, 0.0565, 10759.22, 0.44401, 2.49, 92.43, 49.94, 2.6 },
    { "天王星", "uranus", 19.19, 0.0457, 30688.5, -0.71833, 0.77, 170.96, 313.23, 1.7 },
    { "海王星", "neptune", 30.07, 0.0113, 60182.0, 0.67125, 1.77, 44.97, 304.88, 1.6 },
}

local EARTH_YEAR = 365.256

scene = GetScene()

-- The Sun: a star at the centre whose light (light 0) shines on the planets.
sun = FixedStar:new(0)
sun.d = 3.5
sun.ratio = 0.6
sun.materialAmbient[1] = 1.0
sun.materialAmbient[2] = 0.85
sun.materialAmbient[3] = 0.45
sun.orbit_show = 0
sun:SetupName("太陽")
scene:AddChild(sun)

planets = {}
for i, p in ipairs(PLANETS) do
    local name, texture, a, e, period, rotation, incl, peri, meanlon, radius =
        p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10]
    local planet = Planet:new()
    planet.r = a * AU
    planet.e = e
    planet.orbit_w = 2 * math.pi / period
    planet.spin_w = 360 / rotation
    planet.d = radius
    -- The orbit plane: periapsis toward the longitude of perihelion, tilted by the inclination.
    local w, inc = peri * DEG, incl * DEG
    planet.a_axis.x, planet.a_axis.y, planet.a_axis.z = math.cos(w), math.sin(w), 0
    planet.b_axis.x = -math.sin(w) * math.cos(inc)
    planet.b_axis.y = math.cos(w) * math.cos(inc)
    planet.b_axis.z = math.sin(inc)
    -- Time since periapsis from the mean anomaly at J2000.
    local M = math.fmod(meanlon - peri + 360, 360)
    planet.t = M / 360 * period
    planet.materialSpecular[1], planet.materialSpecular[2], planet.materialSpecular[3] = 0.1, 0.1, 0.1
    planet:SetupTexture("textures/" .. texture .. ".bmp")
    planet:SetupName(name)
    planet:Update(0)
    sun:AddChild(planet)
    planets[i] = planet
end

camera = GetCamera()
camera:SetRTP(130, 0.95, -1.2)
camera.cam_zoom_brk = 2
camera.cam_pan_brk = 300

-- Time-scale presets (keys 1 to 5), in days per second. A preset sets that rate running, even
-- after x stopped time: the simulator's step goes back to one step per tick. c, z and x change the
-- simulator's step on top of the preset, and the panel shows the resulting rate.
local PRESETS = { ["1"] = 1, ["2"] = 7, ["3"] = 30, ["4"] = 365.25, ["5"] = 3652.5 }
local ONE_STEP = 0.01666666
local scale = 1

local function rate_text()
    -- Whole steps: sums of the step are not exact, and a stop must read as a stop.
    local steps = math.floor(GetTimeStep() / ONE_STEP + 0.5)
    local rate = scale * steps
    if rate == 0 then
        return "停止"
    elseif math.abs(rate) >= 365.25 then
        return string.format("%.4g年/秒", rate / 365.25)
    else
        return string.format("%.4g日/秒", rate)
    end
end

panel = GetPanel()
local function show_rate()
    panel:SetupTimeScale(rate_text())
end

local function set_scale(s)
    scale = s
    scene:SetBroadcastPropDouble("time_scale", s)
    -- The ring fills once per Earth year of scene time.
    panel:SetupTimer(EARTH_YEAR / s)
    show_rate()
end

set_scale(1)

function keyboard(key)
    if PRESETS[key] then
        SetTimeStep(ONE_STEP)
        set_scale(PRESETS[key])
    elseif key == "c" or key == "z" or key == "x" then
        show_rate()
    elseif key == "+" or key == "=" then
        camera.r = camera.r * 0.8
    elseif key == "-" then
        camera.r = camera.r * 1.25
    end
end

function destroy()
    for i, planet in ipairs(planets) do
        planet:delete()
    end
    planets = {}
    sun:delete()
end
