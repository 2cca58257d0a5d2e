import json, os
# Writes the sound and music templates (content/Prefabs/Sound, content/Prefabs/Bgm): each names
# the clips it picks from at random. Run from the repository root; the templates are committed.
OUT='content/Prefabs/Sound'
T={
 'pk_button':['ui_click'], 'pks_ButtonNormal':['ui_click'], 'pksUiOpenWeapon':['ui_open_weapon'], 'pksUiSwitch':['ui_switch'],
 'pksUiBattleEnter':['ui_battle_enter'], 'pksRefugeDown':['refuge_down'], 'pksRefugeGateOpen':['gate_open'], 'pksZombie':['specimen','groan_a'],
 'pksZombieHit':['zombie_hit_a','zombie_hit_b'], 'pksZombieGrowl':['growl_a','growl_b','growl_c'], 'pksZombieDeath':['zombie_death','groan_b'],
 'pksKill1':['kill_body'], 'pksKill2':['kill_head'], 'pks_Sector_Clear':['radio_sector_clear'],
 'pks_RADIO_MALE_Oh_Yeah':['radio_oh_yeah'], 'pks_RADIO_MALE_Oh_No':['radio_oh_no'], 'pks_battleFailed':['battle_failed'],
 'pks_Oh_No':['oh_no_a','oh_no_b'], 'pksBlood':['blood_a','blood_b'], 'pks_playerUnderAttack':['player_hurt'], 'pks_playerDeath':['player_death'],
 'pksWeapon_take_out_weapon':['weapon_take_out'], 'pksAr_take_out':['ar_take_out'], 'pksWeapon_aimIn':['aim_in'],
 'pksWeapon_casing-sound':['casing_a','casing_b','casing_c'], 'pksWeapon_impact':['impact_concrete'],
 'pks_Explosion':['explosion_a','explosion_b'], 'pks_ExplosionDebris':['debris_a','debris_b'], 'pksThunder':['thunder'],
 'pksSceneSound1':['ambience'], 'pksCameraDial':['camera_dial'],
 'pks101shoot':['shot_101'], 'pks102shoot':['shot_102'], 'pks103shoot':['shot_103'], 'pks201shoot':['shot_201'], 'pks301shoot':['shot_301'],
 'pks101reload_open':['reload_101_open'], 'pks101reload_insert':['reload_101_insert'], 'pks101reload_close':['reload_101_close'],
 'pks102reload':['reload_102'], 'pks103reload':['reload_103'], 'pks201reload':['reload_201'], 'pks301reload':['reload_301'],
 'pks301reload_open':['reload_301_open'], 'pks301reload_close':['reload_301_close'],
 'pksAlarmBell':['alarm_bell'], 'pksWarningSiren':['siren'],
}
for k,clips in T.items():
    with open(os.path.join(OUT,k+'.json'),'w') as f:
        json.dump({'name':k,'components':[{'type':'AudioSource'},{'type':'PrefabSound','clips':clips}]},f); f.write('\n')
B='content/Prefabs/Bgm'
for k,c in [('pkBgm_Refuge','music_refuge'),('pkBgm_Scene','music_scene')]:
    with open(os.path.join(B,k+'.json'),'w') as f:
        json.dump({'name':k,'components':[{'type':'AudioSource','channel':'music'},{'type':'PrefabMusic','clips':[c]}]},f); f.write('\n')
print(len(T))
